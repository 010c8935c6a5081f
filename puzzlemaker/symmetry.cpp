// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlemaker/symmetry.h"

namespace {

// Indexed by the enum's value, so this order follows the enum (None, Rotate180, Mirror, Diagonal),
// not ListedSymmetries.
constexpr const char* SymmetryNames[SymmetryCount] = {"none", "rotate180", "mirror", "diagonal"};

} // namespace

const char* SymmetryName(Symmetry symmetry)
{
    const int index = int(symmetry);
    // A value outside the enum's range reads no table entry.
    return index >= 0 && index < SymmetryCount ? SymmetryNames[index] : "";
}

bool ParseSymmetry(const std::string& text, Symmetry& symmetry)
{
    for (int index = 0; index < SymmetryCount; ++index)
        if (text == SymmetryNames[index]) {
            symmetry = Symmetry(index);
            return true;
        }
    return false;
}

int SymmetricCell(Symmetry symmetry, int cell)
{
    const int row = cell / 9, col = cell % 9;
    switch (symmetry) {
    case Symmetry::Rotate180:
        // Row r, column c goes to 8-r, 8-c, which is 80 - cell: cell 10 (1,1) goes to 70 (7,7),
        // and the centre 40 stays put.
        return 80 - cell;
    case Symmetry::Mirror:
        return row * 9 + (8 - col);
    case Symmetry::Diagonal:
        // Row and column swap: cell 1 (row 0, column 1) goes to 9 (row 1, column 0).
        return col * 9 + row;
    case Symmetry::None:
        break;
    }
    return cell;
}

bool HasSymmetry(const uint8_t givens[81], Symmetry symmetry)
{
    // Each cell against its partner, spelled out per symmetry so that the
    // loops stay plain; every pattern has no symmetry to keep.
    const auto same = [givens](int a, int b) { return (givens[a] != 0) == (givens[b] != 0); };
    switch (symmetry) {
    case Symmetry::Rotate180:
        // Cell 40 is its own partner, so cells 0-39 cover every pair once.
        for (int cell = 0; cell < 40; ++cell)
            if (!same(cell, 80 - cell))
                return false;
        return true;
    case Symmetry::Mirror:
        // Column 4 is the axis; columns 0-3 meet 8-5.
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 4; ++col)
                if (!same(row * 9 + col, row * 9 + 8 - col))
                    return false;
        return true;
    case Symmetry::Diagonal:
        // Only the cells below the diagonal, so each pair is checked once; cells on it are their
        // own partners.
        for (int row = 1; row < 9; ++row)
            for (int col = 0; col < row; ++col)
                if (!same(row * 9 + col, col * 9 + row))
                    return false;
        return true;
    case Symmetry::None:
        break;
    }
    return true;
}
