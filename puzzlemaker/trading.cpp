// SPDX-License-Identifier: GPL-3.0-or-later
// Trading clue pairs: one taken away, another put in, to bring the puzzle to
// the level's rules or to look around a puzzle that has its level.
#include <algorithm>
#include <deque>
#include <set>
#include <string>

#include "puzzlemaker/puzzle_scoring.h"
#include "puzzlemaker/search_strategies.h"

namespace {

// Places tried for the pair put in so that the one taken may go.
constexpr int PutsATrade = 3;

} // namespace

bool Trade(Workbench& bench, int high, int tries)
{
    const int level = bench.Level();
    for (int attempt = 0; attempt < tries && !HasOwnSteps(bench.figures, level); ++attempt) {
        if (StandingOf(bench.figures, level) == Standing::TooHard) {
            if (bench.count >= high || !AddBestStuck(bench))
                return false;
            continue;
        }
        const Workbench::Snapshot before = bench.Save();
        const Orbit taken = bench.RandomOrbit(true);
        CellSet differ;
        bool unique = bench.TryRemove(taken, &differ);
        if (!unique) {
            // Another pair first, so that this one may go: one where the
            // other solution just met differs, which rules that one out
            // (a pair drawn from all empty ones seldom does). When yet
            // another solution is left, the pair moves to where that one
            // differs, a few times: each such put costs one uniqueness
            // question, far less than a try from the start.
            CellSet target = differ;
            for (int put = 0; put < PutsATrade && !unique; ++put) {
                const Orbit added = bench.RandomEmptyOrbitMeeting(target);
                bench.Put(added);
                unique = bench.TryRemove(taken, &target);
                if (!unique)
                    bench.Take(added);
            }
        }
        if (unique) {
            bench.Measure();
            if (StandingOf(bench.figures, level) == Standing::TooHard && bench.count < high)
                AddBestStuck(bench);
        }
        if (!unique || bench.count > high ||
            NearnessScore(bench.figures, level) < NearnessScore(before.figures, level)) {
            bench.Load(before);
            continue;
        }
        bench.Changed();
    }
    return HasOwnSteps(bench.figures, level);
}

void SearchNearby(Workbench& bench, int high, int tries, const std::function<bool(const Workbench&)>& fit)
{
    const int level = bench.Level();
    std::set<std::string> visited = {GivensKey(bench.givens)};
    std::deque<Workbench::Snapshot> frontier = {bench.Save()};
    int tried = 0;
    bool enough = false;
    while (!frontier.empty() && !enough && tried < tries) {
        // The one that opens with fewest singles first (the oldest of those),
        // so that the search heads to where the level's cap on them holds.
        auto next = std::min_element(frontier.begin(), frontier.end(), [](const auto& a, const auto& b) {
            return a.figures.singlesAtStart < b.figures.singlesAtStart;
        });
        bench.Load(*next);
        frontier.erase(next);
        const Workbench::Snapshot from = bench.Save();
        for (const auto& trade : bench.AllTrades()) {
            if (enough || ++tried >= tries)
                break;
            if (!bench.TryTrade(trade, high))
                continue;
            if (visited.insert(GivensKey(bench.givens)).second) {
                bench.Measure();
                if (HasOwnSteps(bench.figures, level)) {
                    frontier.push_back(bench.Save());
                    if (StandingOf(bench.figures, level) == Standing::Fits)
                        enough = fit(bench);
                }
            }
            bench.Load(from);
        }
    }
}
