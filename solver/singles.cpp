// SPDX-License-Identifier: GPL-3.0-or-later
// Naked singles (every one met in a sweep) and hidden singles (one per call).
#include "core/board_tables.h"
#include "solver/solver.h"

int NakedSingles()
{
    int placed = 0;
    // Cells placed earlier in the sweep update later cells' masks at once, so
    // a single they create further on is placed in this same sweep.
    for (int cell = 0; cell < 81; ++cell) {
        const int mask = CandidateGrid[cell];
        if (SolverGrid[cell] == 0 && PopCount[mask] == 1) {
            PlaceDigit(cell, BitDigit[mask]);
            placed = 1;
        }
    }
    return placed;
}

int HiddenSingle()
{
    for (int unit = 0; unit < 27; ++unit) {
        // Digits met once, and digits met more than once, in the unit.
        int once = 0, again = 0;
        for (const uint8_t cell : UnitCells[unit]) {
            again |= once & CandidateGrid[cell];
            once |= CandidateGrid[cell];
        }
        const int single = once & ~again;
        if (!single)
            continue;
        const int bit = single & -single; // the lowest digit wins
        for (const uint8_t cell : UnitCells[unit])
            if (CandidateGrid[cell] & bit) {
                PlaceDigit(cell, BitDigit[bit]);
                return 1;
            }
    }
    return 0;
}
