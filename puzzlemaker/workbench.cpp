// SPDX-License-Identifier: GPL-3.0-or-later
// The moves on the puzzle under work (see workbench.h).
#include "puzzlemaker/workbench.h"

#include <cstring>

#include "puzzlemaker/random_order.h"
#include "puzzlemaker/unique_removal.h"

void Workbench::Start(const uint8_t startGivens[81], const uint8_t startSolution[81], Symmetry symmetry)
{
    orbits_.clear();
    for (int cell = 0; cell < 81; ++cell) {
        const int partner = SymmetricCell(symmetry, cell);
        // Keeping only partner >= cell lists each orbit once, with a the lower cell; under None
        // every orbit is one cell (a == b). A pattern of the symmetry has an orbit's cells both
        // given or both empty, so the methods below test givens[orbit.a] alone.
        if (partner >= cell)
            orbits_.push_back({cell, partner});
    }
    std::memcpy(givens, startGivens, 81);
    std::memcpy(solution, startSolution, 81);
    count = 0;
    for (int cell = 0; cell < 81; ++cell)
        count += givens[cell] != 0;
    Measure();
}

void Workbench::Measure() { figures = FiguresOf(givens, LevelCount); }

PuzzleFigures Workbench::FiguresOf(const uint8_t someGivens[81], int ladderLevel)
{
    std::string key = GivensKey(someGivens);
    key += char(ladderLevel);
    // The cache key is the givens plus the ladder level. Only a fresh grading rewrites lastClimb_,
    // so after a cache hit StopsOf may find the stops of other givens and return null.
    const auto [place, fresh] = graded_->try_emplace(std::move(key));
    if (fresh) {
        place->second = MeasurePuzzle(someGivens, ladderLevel, &lastClimb_->stops);
        std::memcpy(lastClimb_->givens, someGivens, 81);
    }
    return place->second;
}

const LadderStops* Workbench::StopsOf(const uint8_t someGivens[81], int level) const
{
    // Stops are usable only from a climb that went at least as high as asked.
    const bool same = lastClimb_->stops.levels >= level && std::memcmp(lastClimb_->givens, someGivens, 81) == 0;
    return same ? &lastClimb_->stops : nullptr;
}

std::vector<Orbit> Workbench::Orbits(bool clues) const
{
    std::vector<Orbit> found;
    for (const Orbit& orbit : orbits_)
        if ((givens[orbit.a] != 0) == clues)
            found.push_back(orbit);
    return found;
}

Orbit Workbench::RandomOrbit(bool clues) const
{
    // The same draw as over Orbits (clues), without building the list.
    int64_t count = 0;
    for (const Orbit& orbit : orbits_)
        count += (givens[orbit.a] != 0) == clues;
    int64_t pick = RandomBelow(count);
    for (const Orbit& orbit : orbits_)
        if ((givens[orbit.a] != 0) == clues && pick-- == 0)
            return orbit;
    return orbits_.front(); // not reached: pick is below count
}

Orbit Workbench::RandomEmptyOrbitMeeting(const CellSet& cells) const
{
    const auto meets = [&](const Orbit& orbit) {
        return givens[orbit.a] == 0 && (cells.Has(orbit.a) || cells.Has(orbit.b));
    };
    int64_t count = 0;
    for (const Orbit& orbit : orbits_)
        count += meets(orbit);
    // When no empty orbit touches the cells, any empty orbit is drawn.
    if (count == 0)
        return RandomOrbit(false);
    int64_t pick = RandomBelow(count);
    for (const Orbit& orbit : orbits_)
        if (meets(orbit) && pick-- == 0)
            return orbit;
    return orbits_.front(); // not reached: pick is below count
}

void Workbench::Put(const Orbit& orbit)
{
    // Digits come from the solution, so the givens always agree with it, as NoOtherSolutionAt
    // requires.
    givens[orbit.a] = solution[orbit.a];
    givens[orbit.b] = solution[orbit.b];
    count += orbit.Size();
}

void Workbench::Take(const Orbit& orbit)
{
    givens[orbit.a] = givens[orbit.b] = 0;
    count -= orbit.Size();
}

bool Workbench::TryRemove(const Orbit& orbit, CellSet* differ)
{
    // Emptied first, as the check asks about the givens without the pair; on failure the pair goes
    // back and the givens are as before. Neither case remeasures figures.
    Take(orbit);
    const bool unique = NoOtherSolutionAt(givens, solution, orbit.a, orbit.b, seen_, differ);
    if (!unique)
        Put(orbit);
    return unique;
}

bool Workbench::TryTrade(const std::pair<Orbit, Orbit>& trade, int high)
{
    // The new pair goes in before the old one is tested, so the check sees it. If the count then
    // exceeds high, both steps are undone in reverse, leaving the givens unchanged.
    Put(trade.second);
    if (TryRemove(trade.first)) {
        if (count <= high) {
            Changed();
            return true;
        }
        Put(trade.first);
    }
    Take(trade.second);
    return false;
}

std::vector<std::pair<Orbit, Orbit>> Workbench::AllTrades() const
{
    std::vector<std::pair<Orbit, Orbit>> trades;
    // Every given orbit with every empty one, shuffled so that callers stopping after some tries
    // meet a random sample.
    for (const Orbit& taken : orbits_)
        if (givens[taken.a])
            for (const Orbit& added : orbits_)
                if (!givens[added.a])
                    trades.push_back({taken, added});
    Shuffle(trades);
    return trades;
}

void Workbench::Changed()
{
    // watch_ points at a std::function; an empty one is skipped.
    if (*watch_)
        (*watch_)(givens);
}

Workbench::Snapshot Workbench::Save() const
{
    // Only givens, count and figures are kept; the solution and orbits must be those of the same
    // Start when loaded.
    Snapshot snapshot;
    std::memcpy(snapshot.givens, givens, 81);
    snapshot.count = count;
    snapshot.figures = figures;
    return snapshot;
}

void Workbench::Load(const Snapshot& snapshot)
{
    std::memcpy(givens, snapshot.givens, 81);
    count = snapshot.count;
    figures = snapshot.figures;
}
