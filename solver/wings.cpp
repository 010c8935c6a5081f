// SPDX-License-Identifier: GPL-3.0-or-later
// XY-Wing and XYZ-Wing: a pivot and two pincers among the pivot's peers (in
// PeerList order); the cells that see the pincers (and, for XYZ, the pivot)
// lose the digit z, in increasing cell order. The first productive pattern is
// applied.
#include "core/board_tables.h"
#include "solver/cell_set.h"
#include "solver/solver.h"

namespace {

// Removes the digit from every cell of the set; 1 if any held it.
int RemoveFromAll(CellSet cells, int bit)
{
    int removed = 0;
    cells.ForEach([&](int cell) { removed |= RemoveCandidates(cell, bit); });
    return removed;
}

} // namespace

int XYWing()
{
    for (int pivot = 0; pivot < 81; ++pivot) {
        const int m = CandidateGrid[pivot];
        if (PopCount[m] != 2)
            continue;
        for (const uint8_t a : PeerList[pivot]) {
            const int am = CandidateGrid[a];
            if (PopCount[am] != 2 || am == m || PopCount[am & m] != 1)
                continue;
            const int z = am & ~m;
            const int other = z | (m & ~am); // the second pincer: z and the pivot digit a lacks
            for (const uint8_t b : PeerList[pivot]) {
                if (CandidateGrid[b] != other)
                    continue;
                // The cells seeing both pincers; neither pincer sees itself.
                if (RemoveFromAll(PeerSets[a] & PeerSets[b], z))
                    return 1;
            }
        }
    }
    return 0;
}

int XYZWing()
{
    for (int pivot = 0; pivot < 81; ++pivot) {
        const int m = CandidateGrid[pivot];
        if (PopCount[m] != 3)
            continue;
        const uint8_t* peers = PeerList[pivot];
        for (int i = 0; i < 20; ++i) {
            const int am = CandidateGrid[peers[i]];
            if (PopCount[am] != 2 || (am & ~m))
                continue;
            for (int j = i + 1; j < 20; ++j) {
                const int bm = CandidateGrid[peers[j]];
                if (PopCount[bm] != 2 || (bm & ~m) || (am | bm) != m)
                    continue;
                const int z = am & bm;
                if (RemoveFromAll(PeerSets[pivot] & PeerSets[peers[i]] & PeerSets[peers[j]], z))
                    return 1;
            }
        }
    }
    return 0;
}
