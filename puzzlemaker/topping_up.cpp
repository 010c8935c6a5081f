// SPDX-License-Identifier: GPL-3.0-or-later
// Topping a puzzle that meets the level's rules up with clue pairs towards a
// count drawn from the level's clue range.
#include <algorithm>

#include "puzzlemaker/puzzle_scoring.h"
#include "puzzlemaker/random_order.h"
#include "puzzlemaker/search_strategies.h"

namespace {

// The ladder's technique id of a hidden single.
constexpr int HiddenSingleId = 2;

} // namespace

void TopUp(Workbench& bench, int target, bool wantHidden)
{
    const int level = bench.Level();
    std::vector<Orbit> empties = bench.Orbits(false);
    Shuffle(empties);
    // Easy and Medium puzzles take the pairs that open the most singles first,
    // Hard and Expert ones those that open the fewest, so that the levels
    // differ in how much a player can fill in at the start.
    const int preference = level <= MediumLevel ? -1 : 1;
    std::vector<std::pair<int, size_t>> order; // (singles opened, index), best first
    for (size_t i = 0; i < empties.size(); ++i) {
        bench.Put(empties[i]);
        const int singles = CountSinglesAtStart(bench.givens);
        bench.Take(empties[i]);
        order.push_back({preference * singles, i});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, index] : order) {
        const Orbit& orbit = empties[index];
        if (bench.count + orbit.Size() > target)
            continue;
        bench.Put(orbit);
        const PuzzleFigures before = bench.figures;
        bench.Measure();
        if (StandingOf(bench.figures, level) != Standing::Fits ||
            (wantHidden && before.hardest == HiddenSingleId && bench.figures.hardest != HiddenSingleId)) {
            bench.Take(orbit);
            bench.figures = before;
            continue;
        }
        bench.Changed();
        if (bench.count >= target)
            break;
    }
}
