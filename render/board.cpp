// The board in board units on a 364 x 364 square: cell c (1-81) covers
// 40 x 40 units from (40 * column + 2, 40 * row + 2), leaving a margin of 2.
// Everything is painted in order: backgrounds, digits, thin lines, box lines.
#include <cmath>

#include "app/game_state.h"
#include "render/drawing.h"
#include "render/render.h"

namespace {

constexpr double BoardUnits = 364.0;
constexpr int CellUnits = 40;
constexpr int GridOrigin = 2;
constexpr int GridUnits = 9 * CellUnits;

constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb SelectedBlue{180, 220, 255};
constexpr Rgb WrongRed{255, 200, 200};
constexpr Rgb GivenGrey{230, 230, 230};
constexpr Rgb PeerBlue{235, 242, 250};
constexpr Rgb ThinLineGrey{160, 160, 160};
constexpr Rgb RevealedGreen{32, 128, 32};
constexpr Rgb EnteredBlue{0, 80, 192};

// The first rule that applies wins: selection, wrong mark, given, then the
// selected cell's row, column and box.
Rgb CellBackground(int cell, int row, int col, int selectedRow, int selectedCol)
{
    if (PuzzleLoaded == 1 && cell == SelectedCell)
        return SelectedBlue;
    if (WrongMarks[cell] != 0)
        return WrongRed;
    if (CellState[cell] == Given)
        return GivenGrey;
    const bool sameBox = row / 3 == selectedRow / 3 && col / 3 == selectedCol / 3;
    if (PuzzleLoaded == 1 && (row == selectedRow || col == selectedCol || sameBox))
        return PeerBlue;
    return White;
}

Rgb DigitColour(int cell)
{
    switch (CellState[cell]) {
    case Given: return Black;
    case Revealed: return RevealedGreen;
    default: return EnteredBlue;
    }
}

void DrawCell(CanvasDrawing& drawing, int cell, int selectedRow, int selectedCol)
{
    const int row = (cell - 1) / 9;
    const int col = (cell - 1) % 9;
    const int x0 = CellUnits * col + GridOrigin;
    const int y0 = CellUnits * row + GridOrigin;
    const int left = ToPixels(x0);
    const int top = ToPixels(y0);
    drawing.FillRectangle(left, top, ToPixels(x0 + CellUnits) - left, ToPixels(y0 + CellUnits) - top,
                          CellBackground(cell, row, col, selectedRow, selectedCol));

    const int64_t digit = PlayerGrid[cell];
    if (digit < 1 || digit > 9)
        return;
    const char text[2] = {char('0' + digit), '\0'};
    // Centred on the cell's centre by the text's logical extents; the font
    // size does not follow the scale.
    const double x = ToPixels(x0 + CellUnits / 2) - drawing.TextWidth(text) / 2.0;
    const double y = ToPixels(y0 + CellUnits / 2) - drawing.TextHeight(text) / 2.0;
    drawing.DrawText(x, y, text, DigitColour(cell));
}

void DrawLines(CanvasDrawing& drawing)
{
    // Thin lines cover the first unit of cell columns and rows 1, 2, 4, 5, 7, 8.
    for (int n = 1; n <= 8; ++n) {
        if (n % 3 == 0)
            continue;
        const int p = CellUnits * n + GridOrigin;
        drawing.FillRectangle(ToPixels(p), ToPixels(GridOrigin), ToPixels(1), ToPixels(GridUnits),
                              ThinLineGrey);
        drawing.FillRectangle(ToPixels(GridOrigin), ToPixels(p), ToPixels(GridUnits), ToPixels(1),
                              ThinLineGrey);
    }
    // Box lines are 3 units wide, centred on the first unit of box 0-3, last of all.
    for (int j = 0; j <= 3; ++j) {
        const int p = 3 * CellUnits * j + 1;
        drawing.FillRectangle(ToPixels(p), ToPixels(1), ToPixels(3), ToPixels(GridUnits + 3), Black);
        drawing.FillRectangle(ToPixels(1), ToPixels(p), ToPixels(GridUnits + 3), ToPixels(3), Black);
    }
}

} // namespace

int ToPixels(double units)
{
    return int(std::lround(units * BoardScale));
}

void DrawBoard()
{
    CanvasDrawing drawing;
    if (!drawing.Begin(BoardCanvas))
        return;
    BoardScale = drawing.Width() / BoardUnits;
    drawing.FillRectangle(0, 0, drawing.Width(), drawing.Height(), White);

    const int selectedRow = int((SelectedCell - 1) / 9);
    const int selectedCol = int((SelectedCell - 1) % 9);
    drawing.SelectFont(BoardFontSlot);
    for (int cell = 1; cell <= 81; ++cell)
        DrawCell(drawing, cell, selectedRow, selectedCol);
    DrawLines(drawing);
    drawing.End();
    // What the board shows of the selected cell, for those who cannot see it.
    SetGadgetDescription(BoardCanvas, DescribeSelectedCell());
}
