// SPDX-License-Identifier: GPL-3.0-or-later
// Easing a puzzle that is too hard for the level: a clue pair back where the
// ladder held to the level gets stuck.
#include "puzzlemaker/puzzle_scoring.h"
#include "puzzlemaker/random_order.h"
#include "puzzlemaker/search_strategies.h"
#include "solver/solver.h"

namespace {

// Places tried per pair put back: about all there are, since the search finds
// a Hard puzzle for less work that way than with fewer.
constexpr int Sample = 32;

} // namespace

bool AddBestStuck(Workbench& bench)
{
    const int level = bench.Level();
    InitSolver(bench.givens);
    SolveToEnd(level, nullptr);
    std::vector<Orbit> stuck;
    for (const Orbit& orbit : bench.Orbits(false))
        if (SolverGrid[orbit.a] == 0 || SolverGrid[orbit.b] == 0)
            stuck.push_back(orbit);
    if (stuck.empty())
        return false;
    Shuffle(stuck);
    if (stuck.size() > size_t(Sample))
        stuck.resize(size_t(Sample));
    int best = -1;
    PuzzleFigures bestFigures;
    Orbit bestOrbit{};
    for (const Orbit& orbit : stuck) {
        bench.Put(orbit);
        const PuzzleFigures figures = MeasurePuzzle(bench.givens, level);
        bench.Take(orbit);
        const int rank = EasingRank(figures, level);
        if (rank > best) {
            best = rank;
            bestFigures = figures;
            bestOrbit = orbit;
        }
    }
    bench.Put(bestOrbit);
    bench.figures = bestFigures;
    bench.Changed();
    return true;
}

bool Ease(Workbench& bench, int high)
{
    while (StandingOf(bench.figures, bench.Level()) == Standing::TooHard)
        if (bench.count >= high || !AddBestStuck(bench))
            return false;
    return true;
}
