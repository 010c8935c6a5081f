// SPDX-License-Identifier: GPL-3.0-or-later
// XY-Wing and XYZ-Wing: a pivot and two pincers among the pivot's peers (in
// PeerList order); the cells that see the pincers (and, for XYZ, the pivot)
// lose the digit z, in increasing cell order. The first productive pattern is
// applied.
#include "core/board_tables.h"
#include "core/cell_set.h"
#include "solver/solver.h"

namespace {

// Removes the digit from every cell of the set; 1 if any held it.
int RemoveFromAll(CellSet cells, DigitSet digit)
{
    int removed = 0;
    cells.ForEach([&](int cell) { removed |= RemoveCandidates(cell, digit); });
    return removed;
}

inline int CandidateCount(int cell) { return PopCount[CandidateGrid[cell].bits]; }

} // namespace

int XYWing()
{
    // The cells of two candidates: pivots and pincers are among them only,
    // met in increasing cell order as PeerList has them.
    CellSet pairs{};
    for (int cell = 0; cell < 81; ++cell)
        if (CandidateCount(cell) == 2)
            pairs.Add(cell);
    bool found = false;
    pairs.ForEach([&](int pivot) {
        if (found)
            return;
        const DigitSet m = CandidateGrid[pivot];
        const CellSet near = PeerSets[pivot] & pairs;
        near.ForEach([&](int a) {
            const DigitSet am = CandidateGrid[a];
            if (found || am == m || (am & m).Count() != 1)
                return;
            const DigitSet z = am - m;
            const DigitSet other = z | (m - am); // the second pincer: z and the pivot digit a lacks
            near.ForEach([&](int b) {
                // The cells seeing both pincers; neither pincer sees itself.
                if (!found && CandidateGrid[b] == other && RemoveFromAll(PeerSets[a] & PeerSets[b], z))
                    found = true;
            });
        });
    });
    return found;
}

int XYZWing()
{
    // Pivots of three candidates, pincers of two, in increasing cell order.
    CellSet pairs{}, triples{};
    for (int cell = 0; cell < 81; ++cell) {
        const int count = CandidateCount(cell);
        if (count == 2)
            pairs.Add(cell);
        else if (count == 3)
            triples.Add(cell);
    }
    bool found = false;
    triples.ForEach([&](int pivot) {
        if (found)
            return;
        const DigitSet m = CandidateGrid[pivot];
        // The pincers' candidates lie within the pivot's.
        int inside[20], count = 0;
        (PeerSets[pivot] & pairs).ForEach([&](int peer) {
            if ((CandidateGrid[peer] - m).Empty())
                inside[count++] = peer;
        });
        for (int i = 0; i < count && !found; ++i)
            for (int j = i + 1; j < count && !found; ++j) {
                const DigitSet am = CandidateGrid[inside[i]], bm = CandidateGrid[inside[j]];
                if ((am | bm) != m)
                    continue;
                found = RemoveFromAll(PeerSets[pivot] & PeerSets[inside[i]] & PeerSets[inside[j]], am & bm);
            }
    });
    return found;
}
