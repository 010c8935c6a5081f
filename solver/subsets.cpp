// SPDX-License-Identifier: GPL-3.0-or-later
// Naked and hidden subsets of any size: units 0-26 in order, the sets of
// cells or digits in increasing numeric order; the first set that removes
// something is applied.
#include "core/board_tables.h"
#include "solver/cell_set.h"
#include "solver/solver.h"

int NakedSubset(int n)
{
    if (n < 1 || n > 9)
        return 0;
    for (int unit = 0; unit < 27; ++unit) {
        const uint8_t* cells = UnitCells[unit];
        int masks[9];
        int unsolved = 0;
        for (int k = 0; k < 9; ++k) {
            masks[k] = CandidateGrid[cells[k]];
            if (SolverGrid[cells[k]] == 0)
                unsolved |= 1 << k;
        }
        const bool found = ForEachTightSubset(unsolved, n, masks, [&](int set, int digits) {
            int removed = 0;
            for (int k = 0; k < 9; ++k)
                if (!(set & (1 << k)))
                    removed |= RemoveCandidates(cells[k], digits);
            return removed != 0;
        });
        if (found)
            return 1;
    }
    return 0;
}

int HiddenSubset(int n)
{
    if (n < 1 || n > 9)
        return 0;
    // For every unit, where each digit is a candidate (positions[u][k]: digit
    // k + 1, positions along the unit in board-table order) and which digits
    // are placed in it. Nothing changes until a set removes something, and
    // then the search ends, so one reading serves the whole search.
    int positions[27][9] = {};
    int placed[27] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9, c = cell % 9, box = 18 + (r / 3) * 3 + c / 3;
        const int inBox = 1 << ((r % 3) * 3 + c % 3);
        const int digit = 1 << SolverGrid[cell];
        placed[r] |= digit;
        placed[9 + c] |= digit;
        placed[box] |= digit;
        for (int bits = CandidateGrid[cell]; bits; bits &= bits - 1) {
            const int k = std::countr_zero(unsigned(bits)) - 1;
            positions[r][k] |= 1 << c;
            positions[9 + c][k] |= 1 << r;
            positions[box][k] |= inBox;
        }
    }
    for (int unit = 0; unit < 27; ++unit) {
        const uint8_t* cells = UnitCells[unit];
        const int unplaced = ~placed[unit] >> 1; // bit k: digit k + 1 not placed in the unit
        const bool found = ForEachTightSubset(unplaced, n, positions[unit], [&](int set, int where) {
            const int digits = set << 1;
            int removed = 0;
            for (int bits = where; bits; bits &= bits - 1) {
                const int cell = cells[std::countr_zero(unsigned(bits))];
                removed |= RemoveCandidates(cell, CandidateGrid[cell] & ~digits);
            }
            return removed != 0;
        });
        if (found)
            return 1;
    }
    return 0;
}
