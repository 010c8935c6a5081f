// SPDX-License-Identifier: GPL-3.0-or-later
// Naked and hidden subsets of any size: units 0-26 in order, the sets of
// cells or digits in increasing numeric order; the first set that removes
// something is applied.
#include "core/board_tables.h"
#include "solver/tight_subsets.h"
#include "solver/quiet_parts.h"
#include "solver/solver.h"

int NakedSubset(int n)
{
    if (n < 1 || n > 9)
        return 0;
    const QuietRange* quiet = n == 2 ? &QuietNakedPairs : n == 3 ? &QuietNakedTriples : nullptr;
    for (int unit = 0; unit < 27; ++unit) {
        if (quiet && quiet->Has(unit))
            continue;
        const uint8_t* cells = UnitCells[unit];
        int masks[9];
        int unsolved = 0;
        for (int k = 0; k < 9; ++k) {
            masks[k] = CandidateGrid[cells[k]];
            unsolved |= int(SolverGrid[cells[k]] == 0) << k;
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
        if (quiet)
            quiet->Set(unit);
    }
    return 0;
}

int HiddenSubset(int n)
{
    if (n < 1 || n > 9)
        return 0;
    const QuietRange* quiet = n == 2 ? &QuietHiddenPairs : n == 3 ? &QuietHiddenTriples : nullptr;
    for (int unit = 0; unit < 27; ++unit) {
        if (quiet && quiet->Has(unit))
            continue;
        const uint8_t* cells = UnitCells[unit];
        // Where each digit is a candidate along the unit (positions[k]: digit
        // k + 1), and which digits are placed in it.
        int positions[9];
        for (int k = 0; k < 9; ++k)
            positions[k] = DigitPlaces.places[unit / 9][k + 1][unit % 9];
        const int unplaced = ~DigitPlaces.placed[unit] >> 1; // bit k: digit k + 1 not placed in the unit
        const bool found = ForEachTightSubset(unplaced, n, positions, [&](int set, int where) {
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
        if (quiet)
            quiet->Set(unit);
    }
    return 0;
}
