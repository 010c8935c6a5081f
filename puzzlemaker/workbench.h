// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle under work in the search on one grid: its solution, its givens
// as they change, their count and figures, and the moves that change them by
// whole clue pairs under the chosen symmetry, every move keeping one
// solution. The strategies that choose the moves are in search_strategies.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "puzzlemaker/puzzlemaker.h"
#include "puzzlemaker/unique_removal.h"

// A cell and its partner under the symmetry (the same cell twice on an axis).
struct Orbit {
    int a, b;
    int Size() const { return a == b ? 1 : 2; }
};

// What easing learnt about the pairs it tried: with more clues the ladder
// finishes whatever it finished with fewer, so the lowest ladder level known
// to finish the givens with a pair put in holds for any givens that keep
// every clue of base.
struct PairLevels {
    uint8_t base[81] = {};
    uint8_t level[81] = {}; // by the pair's first cell; 0 where nothing is known
};

class Workbench {
public:
    Workbench(int level, const SearchWatch& watch) : level_(level), watch_(&watch) {}

    uint8_t solution[81] = {};
    uint8_t givens[81];
    int count = 81;
    PuzzleFigures figures;

    int Level() const { return level_; }

    // Sets the givens and their solution and measures them.
    void Start(const uint8_t startGivens[81], const uint8_t startSolution[81], Symmetry symmetry);
    void Measure();
    // MeasurePuzzle (givens, ladderLevel), climbed once per search and
    // recalled after: the search comes back to the same givens again and
    // again (a trade undone, the same pair put back while easing), a third of
    // its gradings.
    PuzzleFigures FiguresOf(const uint8_t someGivens[81], int ladderLevel);
    // Where the ladder stopped, level by level up to level, in the last
    // climb FiguresOf made, when that was on these givens; null otherwise.
    // Easing takes the ladder up again from there.
    const LadderStops* StopsOf(const uint8_t someGivens[81], int level) const;

    // The clue pairs (given true) or the pairs of empty cells, in cell order.
    std::vector<Orbit> Orbits(bool clues) const;
    // A random one of them.
    Orbit RandomOrbit(bool clues) const;
    // A random pair of empty cells with a cell in cells; a random pair of
    // empty cells when none has.
    Orbit RandomEmptyOrbitMeeting(const CellSet& cells) const;

    // Puts the solution's digits into the pair's cells, or empties them;
    // the figures are left as they were.
    void Put(const Orbit& orbit);
    void Take(const Orbit& orbit);
    // Takes the pair's clues away when the solution stays unique; otherwise
    // leaves them, and differ (when not null) receives the cells where
    // another solution without them differs from the solution.
    bool TryRemove(const Orbit& orbit, CellSet* differ = nullptr);
    // Trades the first pair for the second when the solution stays unique and
    // the clue count within high; false (and nothing changed) otherwise.
    bool TryTrade(const std::pair<Orbit, Orbit>& trade, int high);
    // The trades of one clue pair for one empty pair, in random order.
    std::vector<std::pair<Orbit, Orbit>> AllTrades() const;

    // Tells the watch that the search keeps the givens as they are.
    void Changed();

    // Easing's memo, kept with the puzzle; see PairLevels.
    PairLevels pairLevels;

    // The puzzle's state, to come back to.
    struct Snapshot {
        uint8_t givens[81];
        int count;
        PuzzleFigures figures;
    };
    Snapshot Save() const;
    void Load(const Snapshot& snapshot);

private:
    int level_;
    const SearchWatch* watch_;
    std::vector<Orbit> orbits_; // every pair of the symmetry, in cell order
    SecondSolutions seen_; // second solutions met in TryRemove
    // FiguresOf's gradings by givens and ladder level, shared with copies.
    std::shared_ptr<std::unordered_map<std::string, PuzzleFigures>> graded_ =
        std::make_shared<std::unordered_map<std::string, PuzzleFigures>>();
    // The last climb's stops and its givens, shared with copies as well.
    struct LastClimb {
        uint8_t givens[81];
        LadderStops stops;
    };
    std::shared_ptr<LastClimb> lastClimb_ = std::make_shared<LastClimb>();
};
