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
    return ScanParts(quiet, 0, 26, [n](int unit) {
        const uint8_t* cells = UnitCells[unit];
        // The candidates of the unit's places 0-8, and which places are open.
        int candidates[9];
        int unsolved = 0;
        for (int k = 0; k < 9; ++k) {
            candidates[k] = CandidateGrid[cells[k]].bits;
            unsolved |= int(SolverGrid[cells[k]] == 0) << k;
        }
        return ForEachTightSubset(unsolved, n, candidates, [&](int places, int digits) {
            int removed = 0;
            for (int k = 0; k < 9; ++k)
                if (!(places & (1 << k)))
                    removed |= RemoveCandidates(cells[k], DigitSet::FromBits(unsigned(digits)));
            return removed != 0;
        });
    });
}

int HiddenSubset(int n)
{
    if (n < 1 || n > 9)
        return 0;
    const QuietRange* quiet = n == 2 ? &QuietHiddenPairs : n == 3 ? &QuietHiddenTriples : nullptr;
    return ScanParts(quiet, 0, 26, [n](int unit) {
        const uint8_t* cells = UnitCells[unit];
        // Where each digit is a candidate along the unit (places 0-8, by
        // digit), and which digits are not placed in it yet.
        int positions[10];
        for (int digit = 1; digit <= 9; ++digit)
            positions[digit] = DigitPlaces.places[unit / 9][digit][unit % 9];
        const DigitSet unplaced = DigitSet::All() - DigitPlaces.placed[unit];
        return ForEachTightSubset<1>(unplaced.bits, n, positions, [&](int set, int where) {
            const DigitSet digits = DigitSet::FromBits(unsigned(set));
            int removed = 0;
            for (int bits = where; bits; bits &= bits - 1) {
                const int cell = cells[std::countr_zero(unsigned(bits))];
                removed |= RemoveCandidates(cell, CandidateGrid[cell] - digits);
            }
            return removed != 0;
        });
    });
}
