// SPDX-License-Identifier: GPL-3.0-or-later
// Candidates sit on a 3 x 3 grid inside their cell. Marks are strong colours
// on white, told apart by shape as well (outline, frame, ring, stroke), so
// that they read without colour too; a struck-out digit stays legible under
// its stroke.
#include "painter/candidate_painter.h"

namespace {

constexpr Rgb CandidateGrey{80, 80, 80};
constexpr Rgb RingedDigit{0, 0, 0};
constexpr Rgb StruckDigit{80, 80, 80};
constexpr Rgb UnitOrange{214, 110, 0};
constexpr Rgb PatternBlue{0, 82, 204};
constexpr Rgb StrikeRed{204, 0, 0};

// Candidates stand on a 3 x 3 grid of places inside the cell, clear of the
// cell's frame; a ring around one stays inside the frame.
constexpr double CandidateMargin = 3.0;
constexpr double SubCell = (CellUnits - 2 * CandidateMargin) / 3.0;

int Device(double units, double scale) { return UnitsToDevice(units, scale); }

double CellLeft(int cell) { return CellUnits * (cell % 9) + GridOrigin; }
double CellTop(int cell) { return CellUnits * (cell / 9) + GridOrigin; }

void PaintCandidates(SurfaceDrawing& drawing, const CandidatePicture& marks, double scale)
{
    drawing.SelectFont(CandidateFontSlot);
    for (int cell = 0; cell < 81; ++cell) {
        for (int digit = 1; digit <= 9; ++digit) {
            if (!(marks.candidates[cell] >> digit & 1))
                continue;
            const char text[2] = {char('0' + digit), '\0'};
            const double x = (CellLeft(cell) + CandidateX(digit)) * scale - drawing.TextWidth(text) / 2.0;
            const double y = (CellTop(cell) + CandidateY(digit)) * scale - drawing.TextHeight(text) / 2.0;
            Rgb colour = CandidateGrey;
            if (marks.ringed[cell] >> digit & 1)
                colour = RingedDigit;
            if (marks.struck[cell] >> digit & 1)
                colour = StruckDigit;
            drawing.DrawText(x, y, text, colour);
        }
    }
}

// A band of width units just inside the rectangle's edge.
void Frame(SurfaceDrawing& drawing, double left, double top, double width, double height, double band,
           Rgb colour, double scale)
{
    const int x0 = Device(left, scale), y0 = Device(top, scale);
    const int x1 = Device(left + width, scale), y1 = Device(top + height, scale);
    const int b = Device(band, scale) > 0 ? Device(band, scale) : 1;
    drawing.FillRectangle(x0, y0, x1 - x0, b, colour);
    drawing.FillRectangle(x0, y1 - b, x1 - x0, b, colour);
    drawing.FillRectangle(x0, y0, b, y1 - y0, colour);
    drawing.FillRectangle(x1 - b, y0, b, y1 - y0, colour);
}

void OutlineUnit(SurfaceDrawing& drawing, int unit, double scale)
{
    double left = GridOrigin, top = GridOrigin, width = GridUnits, height = GridUnits;
    if (unit < 9) {
        top += CellUnits * unit;
        height = CellUnits;
    } else if (unit < 18) {
        left += CellUnits * (unit - 9);
        width = CellUnits;
    } else {
        left += 3 * CellUnits * ((unit - 18) % 3);
        top += 3 * CellUnits * ((unit - 18) / 3);
        width = height = 3 * CellUnits;
    }
    Frame(drawing, left - 1, top - 1, width + 2, height + 2, 4, UnitOrange, scale);
}

void MarkCandidates(SurfaceDrawing& drawing, const CandidatePicture& marks, double scale)
{
    const double radius = SubCell * 0.47 * scale;
    const double arm = SubCell * 0.36 * scale;
    for (int cell = 0; cell < 81; ++cell) {
        for (int digit = 1; digit <= 9; ++digit) {
            const double x = (CellLeft(cell) + CandidateX(digit)) * scale;
            const double y = (CellTop(cell) + CandidateY(digit)) * scale;
            if (marks.ringed[cell] >> digit & 1)
                drawing.StrokeCircle(x, y, radius, 1.4 * scale, PatternBlue);
            // One stroke, bottom left to top right, over a digit that stays legible.
            if (marks.struck[cell] >> digit & 1)
                drawing.StrokeLine(x - arm, y + arm, x + arm, y - arm, 1.6 * scale, StrikeRed);
        }
    }
}

} // namespace

double CandidateX(int digit) { return CandidateMargin + SubCell * ((digit - 1) % 3 + 0.5) + 0.5; }
double CandidateY(int digit) { return CandidateMargin + SubCell * ((digit - 1) / 3 + 0.5) + 0.5; }

void PaintCandidateBoard(SurfaceDrawing& drawing, const BoardPicture& board, const CandidatePicture& marks,
                         int size)
{
    const double scale = size / BoardUnits;
    PaintBoard(drawing, board, size);
    PaintCandidates(drawing, marks, scale);
    for (int unit : marks.outlined)
        if (unit >= 0 && unit < 27)
            OutlineUnit(drawing, unit, scale);
    for (int cell = 0; cell < 81; ++cell)
        if (marks.framed[cell])
            Frame(drawing, CellLeft(cell) + 1, CellTop(cell) + 1, CellUnits - 1, CellUnits - 1, 2, PatternBlue, scale);
    MarkCandidates(drawing, marks, scale);
}
