// SPDX-License-Identifier: GPL-3.0-or-later
// The board in board units on a 364 x 364 square: cell c (0-80) covers
// 40 x 40 units from (40 * column + 2, 40 * row + 2), leaving a margin of 2.
// Everything is painted in order: backgrounds, digits, thin lines, box lines.
#include "painter/board_painter.h"

#include <cmath>

namespace {

using namespace BoardColours;

class BoardPainter {
public:
    BoardPainter(SurfaceDrawing& drawing, const BoardPicture& board, int size)
        : drawing_(drawing), board_(board), scale_(size / BoardUnits)
    {
    }

    void Paint(int size)
    {
        drawing_.FillRectangle(0, 0, size, size, White);
        drawing_.SelectFont(BoardFontSlot);
        for (int cell = 0; cell < 81; ++cell)
            PaintCell(cell);
        PaintLines();
    }

private:
    int Device(double units) const { return UnitsToDevice(units, scale_); }

    // The first rule that applies wins: selection, wrong mark, given, then the
    // selected cell's row, column and box.
    Rgb Background(int cell, int row, int col) const
    {
        const int selected = board_.selected;
        if (cell == selected)
            return SelectedBlue;
        if (board_.wrong[cell])
            return WrongRed;
        if (board_.kinds[cell] == CellKind::Given)
            return GivenGrey;
        if (selected >= 0) {
            const int selectedRow = selected / 9, selectedCol = selected % 9;
            const bool sameBox = row / 3 == selectedRow / 3 && col / 3 == selectedCol / 3;
            if (row == selectedRow || col == selectedCol || sameBox)
                return PeerBlue;
        }
        return White;
    }

    Rgb DigitColour(int cell) const
    {
        switch (board_.kinds[cell]) {
        case CellKind::Given: return Black;
        case CellKind::Revealed: return RevealedGreen;
        default: return EnteredBlue;
        }
    }

    void PaintCell(int cell)
    {
        const int row = cell / 9;
        const int col = cell % 9;
        const int x0 = CellUnits * col + GridOrigin;
        const int y0 = CellUnits * row + GridOrigin;
        const int left = Device(x0);
        const int top = Device(y0);
        drawing_.FillRectangle(left, top, Device(x0 + CellUnits) - left, Device(y0 + CellUnits) - top,
                               Background(cell, row, col));

        const int digit = board_.digits[cell];
        if (digit < 1 || digit > 9)
            return;
        const char text[2] = {char('0' + digit), '\0'};
        // Centred on the cell's centre by the text's logical extents.
        const double x = Device(x0 + CellUnits / 2) - drawing_.TextWidth(text) / 2.0;
        const double y = Device(y0 + CellUnits / 2) - drawing_.TextHeight(text) / 2.0;
        drawing_.DrawText(x, y, text, DigitColour(cell));
    }

    void PaintLines()
    {
        // Thin lines cover the first unit of cell columns and rows 1, 2, 4, 5, 7, 8.
        for (int n = 1; n <= 8; ++n) {
            if (n % 3 == 0)
                continue;
            const int p = CellUnits * n + GridOrigin;
            drawing_.FillRectangle(Device(p), Device(GridOrigin), Device(1), Device(GridUnits), ThinLineGrey);
            drawing_.FillRectangle(Device(GridOrigin), Device(p), Device(GridUnits), Device(1), ThinLineGrey);
        }
        // Box lines are 3 units wide, centred on the first unit of box 0-3, last of all.
        for (int j = 0; j <= 3; ++j) {
            const int p = 3 * CellUnits * j + 1;
            drawing_.FillRectangle(Device(p), Device(1), Device(3), Device(GridUnits + 3), Black);
            drawing_.FillRectangle(Device(1), Device(p), Device(GridUnits + 3), Device(3), Black);
        }
    }

    SurfaceDrawing& drawing_;
    const BoardPicture& board_;
    double scale_;
};

} // namespace

int UnitsToDevice(double units, double scale)
{
    return int(std::lround(units * scale));
}

void PaintBoard(SurfaceDrawing& drawing, const BoardPicture& board, int size)
{
    BoardPainter(drawing, board, size).Paint(size);
}
