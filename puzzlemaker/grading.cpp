// SPDX-License-Identifier: GPL-3.0-or-later
// Grading a puzzle by the game's own ladder: solve from the givens at the
// highest level, one step at a time, and keep the hardest technique used.
#include <cstring>

#include "solver/solver.h"
#include "puzzlemaker/puzzlemaker.h"

int GradeWithLadder(const uint8_t givens[81], uint8_t* solved)
{
    for (int cell = 0; cell < 81; ++cell)
        if (givens[cell] > 9)
            return -1;
    if (!InitSolver(givens))
        return -1;
    int hardest = 0;
    if (SolveToEnd(LevelCount, &hardest) != 0)
        return -1;
    if (solved)
        std::memcpy(solved, SolverGrid, 81);
    return hardest;
}
