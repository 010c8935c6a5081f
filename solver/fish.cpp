// SPDX-License-Identifier: GPL-3.0-or-later
// X-Wing, Swordfish and fish of any size, one digit at a time: rows as base
// lines before columns, digits in increasing order, base line sets in
// increasing numeric order. The first set that removes something is applied.
#include "core/board_tables.h"
#include "solver/cell_set.h"
#include "solver/solver.h"

int Fish(int n)
{
    if (n < 1 || n > 9)
        return 0;
    // where[o][d][k]: the positions along base line k (a row for o = 0, a
    // column for o = 1) that hold digit d. Nothing changes until a set
    // removes something, and then the search ends, so one reading serves.
    int where[2][10][9] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9, c = cell % 9;
        for (int bits = CandidateGrid[cell]; bits; bits &= bits - 1) {
            const int d = std::countr_zero(unsigned(bits));
            where[0][d][r] |= 1 << c;
            where[1][d][c] |= 1 << r;
        }
    }
    for (int digit = 1; digit <= 9; ++digit) {
        const int bit = 1 << digit;
        for (int orientation = 0; orientation < 2; ++orientation) {
            const int* positions = where[orientation][digit];
            // Base lines without the digit never belong to a set.
            int holding = 0;
            for (int k = 0; k < 9; ++k)
                if (positions[k])
                    holding |= 1 << k;
            const bool found = ForEachTightSubset(holding, n, positions, [&](int set, int cover) {
                int removed = 0;
                for (int m = 0; m < 9; ++m) {
                    if (!(cover & (1 << m)))
                        continue;
                    const uint8_t* cells = UnitCells[(1 - orientation) * 9 + m];
                    for (int t = 0; t < 9; ++t)
                        if (!(set & (1 << t)))
                            removed |= RemoveCandidates(cells[t], bit);
                }
                return removed != 0;
            });
            if (found)
                return 1;
        }
    }
    return 0;
}
