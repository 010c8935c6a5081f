// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's working state and the three primitives every technique goes
// through: loading a grid, placing a digit, removing candidates.
#include <cstring>

#include "core/board_tables.h"
#include "solver/solver.h"

thread_local uint8_t SolverGrid[81];
thread_local CandidateMask CandidateGrid[81];
thread_local std::vector<SolverChange>* SolverChangeLog = nullptr;

int InitSolver(const uint8_t grid[81])
{
    for (int cell = 0; cell < 81; ++cell) {
        SolverGrid[cell] = 0;
        CandidateGrid[cell] = FullMask;
    }
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = grid[cell];
        if (digit == 0)
            continue;
        // A given loses its bit only to an earlier equal given that sees it;
        // anything outside 1-9 can never be placed either.
        if (digit > 9 || !(CandidateGrid[cell] & (1 << digit)))
            return 0;
        PlaceDigit(cell, digit);
    }
    return 1;
}

void PlaceDigit(int cell, int digit)
{
    SolverGrid[cell] = uint8_t(digit);
    CandidateGrid[cell] = 0;
    const CandidateMask keep = CandidateMask(~(1 << digit));
    for (const uint8_t peer : PeerList[cell])
        CandidateGrid[peer] &= keep;
    if (SolverChangeLog)
        SolverChangeLog->push_back({uint8_t(cell), uint8_t(digit), true});
}

int RemoveCandidates(int cell, int bits)
{
    const int removed = CandidateGrid[cell] & bits;
    if (!removed)
        return 0;
    CandidateGrid[cell] = CandidateMask(CandidateGrid[cell] & ~bits);
    if (SolverChangeLog)
        for (int digit = 1; digit <= 9; ++digit)
            if (removed & (1 << digit))
                SolverChangeLog->push_back({uint8_t(cell), uint8_t(digit), false});
    return 1;
}

SolverState SaveSolver()
{
    SolverState state;
    std::memcpy(state.grid, SolverGrid, sizeof state.grid);
    std::memcpy(state.candidates, CandidateGrid, sizeof state.candidates);
    return state;
}

void LoadSolver(const SolverState& state)
{
    std::memcpy(SolverGrid, state.grid, sizeof state.grid);
    std::memcpy(CandidateGrid, state.candidates, sizeof state.candidates);
}
