// SPDX-License-Identifier: GPL-3.0-or-later
// The board's painter: the one copy of its geometry, colours and painting
// order. It paints a board described in plain values, so the game (from its
// state) and numorragenerator's booklets (from a puzzle's givens) draw the
// same board. Cells are numbered 0-80 here, row by row from the top-left.
#pragma once

#include <array>
#include <cstdint>

#include "painter/surface_drawing.h"

// The board is laid out in units on a square of this side. Cell c (0-80)
// covers CellUnits x CellUnits units from (CellUnits * column + GridOrigin,
// CellUnits * row + GridOrigin).
inline constexpr double BoardUnits = 364.0;
inline constexpr int CellUnits = 40;
inline constexpr int GridOrigin = 2;
inline constexpr int GridUnits = 9 * CellUnits; // the side of the grid of cells

// The board's colours: the one copy, for the painter and for whatever draws in
// the board's likeness (the About logo and the icons, tools/make_logo.cpp).
namespace BoardColours {
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb SelectedBlue{180, 220, 255}; // the selected cell
inline constexpr Rgb PeerBlue{235, 242, 250};     // its row, column and box
inline constexpr Rgb WrongRed{255, 200, 200};     // a cell Check marked wrong
inline constexpr Rgb GivenGrey{230, 230, 230};    // a clue's background
inline constexpr Rgb ThinLineGrey{160, 160, 160}; // the lines inside a box
inline constexpr Rgb RevealedGreen{32, 128, 32};  // a digit from the solution
inline constexpr Rgb EnteredBlue{0, 80, 192};     // a digit the player typed
} // namespace BoardColours

// units * scale to whole device units, halves away from zero.
int UnitsToDevice(double units, double scale);

enum class CellKind : uint8_t {
    Open,     // empty, or a digit the player typed (blue)
    Given,    // a clue: grey background, black digit
    Revealed, // filled from the solution (green)
};

struct BoardPicture {
    std::array<uint8_t, 81> digits{}; // 0 = empty, 1-9
    std::array<CellKind, 81> kinds{};
    std::array<bool, 81> wrong{}; // marked red by Check
    int selected = -1;            // the selected cell, whose row, column and box are lit; -1 for none
};

// Paints the board as a square of size x size device units with its top-left
// corner at the drawing's origin, white background included: 364 board units
// become size units. The digits are set in font slot 0 at the drawing's text
// resolution, which the board's scale does not change.
void PaintBoard(SurfaceDrawing& drawing, const BoardPicture& board, int size);
