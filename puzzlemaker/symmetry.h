// SPDX-License-Identifier: GPL-3.0-or-later
// The symmetries a clue pattern may have: the one the maker keeps while it
// searches (generate --symmetry), and those puzzle_quality.h reports of a
// puzzle. Cells are numbered 0-80 (row-major).
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

enum class Symmetry {
    None,      // no constraint
    Rotate180, // cell r,c is a clue exactly when cell 8-r,8-c is
    Mirror,    // ... when cell r,8-c is (left-right mirror)
    Diagonal,  // ... when cell c,r is (mirror in the main diagonal)
};
inline constexpr int SymmetryCount = 4;
// Every symmetry, in the order the tool's help and reports list them: the
// default first, None last.
inline constexpr Symmetry ListedSymmetries[] = {Symmetry::Rotate180, Symmetry::Mirror, Symmetry::Diagonal,
                                                Symmetry::None};
static_assert(std::size(ListedSymmetries) == SymmetryCount, "every symmetry listed once");
const char* SymmetryName(Symmetry symmetry); // "none", "rotate180", "mirror", "diagonal"
// The symmetry a name stands for; false when the text names none.
bool ParseSymmetry(const std::string& text, Symmetry& symmetry);
// The cell that the symmetry maps cell to (itself for None and for the cells
// on the axis).
int SymmetricCell(Symmetry symmetry, int cell);
// True when the clue pattern of givens is symmetric under it (always for None).
bool HasSymmetry(const uint8_t givens[81], Symmetry symmetry);
