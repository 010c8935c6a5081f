// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness check (see unique_removal.h): a quick answer by pattern
// first, the exact solver otherwise.
#include "puzzlemaker/unique_removal.h"

#include "puzzlemaker/puzzlemaker.h"

namespace {

// True when the empty cell is a corner of a rectangle of empty cells over two
// rows, two columns and two boxes whose corners hold two digits crosswise:
// swapping them gives a second solution, so the cell needs its clue. A quick
// answer for about a quarter of the clues that must stay.
bool InSwappableRectangle(const uint8_t givens[81], const uint8_t solution[81], int cell)
{
    const int row = cell / 9, col = cell % 9, digit = solution[cell];
    // The row of each digit in the cell's column: the other corner in that
    // column is where the digit of the other corner in the cell's row sits.
    int rowInColumn[10];
    for (int r = 0; r < 9; ++r)
        rowInColumn[solution[r * 9 + col]] = r;
    for (int col2 = 0; col2 < 9; ++col2) {
        if (col2 == col || givens[row * 9 + col2])
            continue;
        const int row2 = rowInColumn[solution[row * 9 + col2]];
        if (solution[row2 * 9 + col2] != digit || givens[row2 * 9 + col] || givens[row2 * 9 + col2])
            continue;
        if ((row / 3 == row2 / 3) != (col / 3 == col2 / 3))
            return true;
    }
    return false;
}

} // namespace

bool NoOtherSolutionAt(const uint8_t givens[81], const uint8_t solution[81], int cell)
{
    return !InSwappableRectangle(givens, solution, cell) &&
           !HasSolutionAvoiding(givens, cell, solution[cell], solution);
}
