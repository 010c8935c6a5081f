// SPDX-License-Identifier: GPL-3.0-or-later
// X-Wing, Swordfish and fish of any size, one digit at a time: rows as base
// lines before columns, digits in increasing order, base line sets in
// increasing numeric order. The first set that removes something is applied.
#include "core/board_tables.h"
#include "solver/tight_subsets.h"
#include "solver/quiet_parts.h"
#include "solver/solver.h"

int Fish(int n)
{
    if (n < 1 || n > 9)
        return 0;
    const QuietRange* quiet = n == 2 ? &QuietXWing : n == 3 ? &QuietSwordfish : nullptr;
    return ScanParts(quiet, 1, 9, [n](int digit) {
        const DigitSet fish = DigitSet::Of(digit);
        for (int orientation = 0; orientation < 2; ++orientation) {
            // The positions along each base line (a row for orientation 0, a
            // column for 1) that hold the digit.
            int positions[9];
            for (int k = 0; k < 9; ++k)
                positions[k] = DigitPlaces.places[orientation][digit][k];
            // Base lines without the digit never belong to a set.
            int holding = 0;
            for (int k = 0; k < 9; ++k)
                holding |= int(positions[k] != 0) << k;
            const bool found = ForEachTightSubset(holding, n, positions, [&](int set, int cover) {
                int removed = 0;
                for (int m = 0; m < 9; ++m) {
                    if (!(cover & (1 << m)))
                        continue;
                    const uint8_t* cells = UnitCells[(1 - orientation) * 9 + m];
                    for (int t = 0; t < 9; ++t)
                        if (!(set & (1 << t)))
                            removed |= RemoveCandidates(cells[t], fish);
                }
                return removed != 0;
            });
            if (found)
                return true;
        }
        return false;
    });
}
