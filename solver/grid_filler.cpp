// SPDX-License-Identifier: GPL-3.0-or-later
// The random grid filler: cells in increasing order, each visit trying the
// allowed digits in a freshly shuffled order, backtracking on a dead end.
#include <utility>

#include "core/board_tables.h"
#include "core/random.h"
#include "solver/solver.h"

thread_local int16_t FillRowMask[9];
thread_local int16_t FillColMask[9];
thread_local int16_t FillBoxMask[9];

int FillGrid(uint8_t grid[81], int pos)
{
    if (pos == 81)
        return 1;
    const int row = CellRow[pos], col = CellCol[pos], box = CellBox[pos];
    const int allowed = ~(FillRowMask[row] | FillColMask[col] | FillBoxMask[box]) & FullMask;
    if (!allowed)
        return 0;
    // Fisher-Yates: every order of the nine digits equally likely.
    uint8_t order[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 8; i > 0; --i)
        std::swap(order[i], order[RandomBelow(i + 1)]);
    for (const uint8_t digit : order) {
        const int bit = 1 << digit;
        if (!(allowed & bit))
            continue;
        grid[pos] = digit;
        FillRowMask[row] = int16_t(FillRowMask[row] | bit);
        FillColMask[col] = int16_t(FillColMask[col] | bit);
        FillBoxMask[box] = int16_t(FillBoxMask[box] | bit);
        if (FillGrid(grid, pos + 1))
            return 1;
        FillRowMask[row] = int16_t(FillRowMask[row] & ~bit);
        FillColMask[col] = int16_t(FillColMask[col] & ~bit);
        FillBoxMask[box] = int16_t(FillBoxMask[box] & ~bit);
    }
    grid[pos] = 0;
    return 0;
}
