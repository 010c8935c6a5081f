// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness check (see unique_removal.h): a second solution seen before,
// or a quick answer by pattern, first; the exact solver otherwise.
#include "puzzlemaker/unique_removal.h"

#include <bit>

#include "core/board_tables.h"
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

// True when the givens' digits among the cell's peers, with extra (a digit,
// or 0), are eight: the cell can hold only the ninth.
bool NakedSingle(const uint8_t givens[81], int cell, int extra)
{
    unsigned seen = 1u << extra;
    for (const uint8_t peer : PeerList[cell])
        seen |= 1u << givens[peer];
    return std::popcount(seen >> 1) == 8;
}

} // namespace

void SecondSolutions::Add(const uint8_t known[81], const uint8_t other[81])
{
    differ_[size_t(next_)] = CellSet::Differing(known, other);
    next_ = (next_ + 1) % Kept;
    size_ = size_ < Kept ? size_ + 1 : Kept;
}

bool SecondSolutions::Answers(const uint8_t givens[81], int a, int b) const
{
    if (!size_)
        return false;
    const CellSet given = CellSet::NonZero(givens);
    const CellSet asked = CellSet::Of(a) | CellSet::Of(b);
    for (int i = 0; i < size_; ++i) {
        const CellSet& d = differ_[size_t(i)];
        if ((d & given).Empty() && (d & asked).Any())
            return true;
    }
    return false;
}

bool NoOtherSolutionAt(const uint8_t givens[81], const uint8_t solution[81], int a, int b, SecondSolutions& seen)
{
    // A pair taken from a nearly full grid mostly leaves both cells a naked
    // single (b with a's digit back): unique, with no search.
    if (NakedSingle(givens, a, 0) && NakedSingle(givens, b, PeerMatrix[a][b] ? solution[a] : 0))
        return true;
    if (seen.Answers(givens, a, b) || InSwappableRectangle(givens, solution, a) ||
        InSwappableRectangle(givens, solution, b))
        return false;
    uint8_t other[81];
    if (!HasSolutionAvoidingPair(givens, a, b, solution, other))
        return true;
    seen.Add(solution, other);
    return false;
}
