// SPDX-License-Identifier: GPL-3.0-or-later
// The random grid filler: cells in increasing order, each visit trying the
// allowed digits in a freshly shuffled order, backtracking on a dead end.
#include <utility>

#include "core/board_tables.h"
#include "core/random.h"
#include "solver/solver.h"

thread_local DigitSet FillRowDigits[9];
thread_local DigitSet FillColDigits[9];
thread_local DigitSet FillBoxDigits[9];

int FillGrid(uint8_t grid[81], int pos)
{
    if (pos == 81)
        return 1;
    const int row = CellRow[pos], col = CellCol[pos], box = CellBox[pos];
    const DigitSet allowed = DigitSet::All() - (FillRowDigits[row] | FillColDigits[col] | FillBoxDigits[box]);
    if (allowed.Empty())
        return 0;
    // Fisher-Yates: every order of the nine digits equally likely.
    uint8_t order[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 8; i > 0; --i)
        std::swap(order[i], order[RandomBelow(i + 1)]);
    for (const uint8_t digit : order) {
        if (!allowed.Has(digit))
            continue;
        grid[pos] = digit;
        FillRowDigits[row].Add(digit);
        FillColDigits[col].Add(digit);
        FillBoxDigits[box].Add(digit);
        if (FillGrid(grid, pos + 1))
            return 1;
        FillRowDigits[row].Remove(digit);
        FillColDigits[col].Remove(digit);
        FillBoxDigits[box].Remove(digit);
    }
    grid[pos] = 0;
    return 0;
}
