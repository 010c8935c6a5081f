// SPDX-License-Identifier: GPL-3.0-or-later
// What a puzzle is like to play, beyond its grade: how many steps of its own
// level's techniques the ladder takes, how many steps are not singles, how
// many cells a player can fill by a single before anything else, and which
// symmetries its clue pattern has. The generator keeps puzzles by these
// figures, inspect reports them per file, and the benchmarks print them.
// Cells are numbered 0-80 (row-major).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle_file/levels.h"
#include "puzzlemaker/symmetry.h"
#include "solver/solver.h"

// ---- The figures of one puzzle ----

struct PuzzleFigures {
    // Highest technique id the ladder (level 4, from the givens to the end)
    // uses, or -1 when it stalls or the givens clash; level is its
    // TechniqueLevel, 0 when the ladder cannot finish.
    int hardest = -1;
    int level = 0;
    // Steps of the ladder whose technique's level equals the puzzle's level.
    int ownLevelSteps = 0;
    // Steps whose technique is not a naked or hidden single.
    int nonSingleSteps = 0;
    // Steps by technique id (index 1-TechniqueCount).
    int steps[TechniqueCount + 1] = {};
    // Empty cells that a naked or hidden single fills on the candidate grid of
    // the givens alone: a cell counts once when it has a single candidate, or
    // when one of its candidates has no other place in one of its row, column
    // or box; counted before any placement.
    int singlesAtStart = 0;
    // Cells the ladder leaves empty where it stops (0 when it finishes).
    int unsolved = 81;
    bool symmetric[SymmetryCount] = {}; // by Symmetry
};

// Where a climb of the ladder held to a level stopped on the way, level by
// level: state[k] is the working state in which the ladder held to level k
// stops (k = 1 .. levels), as SolveToEnd (k) from the givens leaves it.
struct LadderStops {
    SolverState state[LevelCount + 1];
    int levels = 0;
};

// Climbs the ladder from the givens with the calling thread's solver state.
// Held to a lower ladder level, the ladder stops where that level stalls
// (then the figures are those of a puzzle it cannot finish); for a puzzle it
// does finish, the figures are the same as at level 4, since each step takes
// the first technique on the ladder that makes progress. When stops is not
// null it receives where the ladder stopped on the way (levels 0 when the
// givens clash).
PuzzleFigures MeasurePuzzle(const uint8_t givens[81], int ladderLevel = 4, LadderStops* stops = nullptr);
// The singles count above on its own.
int CountSinglesAtStart(const uint8_t givens[81]);

// The rules a made puzzle of a level must meet beyond its grade: a Medium,
// Hard or Expert puzzle needs at least MinOwnLevelSteps steps of its own
// level's techniques, and an Expert one opens with at most
// MaxSinglesAtStart (6) cells to fill by a single, so that each level opens
// harder than the one below; an Easy one needs only singles.
inline constexpr int MinOwnLevelSteps = 2;
bool MeetsLevelRules(const PuzzleFigures& figures, int level);
int MaxSinglesAtStart(int level); // 81 (no limit) but for Expert

// ---- Figures over a set of puzzles ----

class QualityTally {
public:
    void Add(const PuzzleFigures& figures);
    int Count() const { return count_; }
    int Unfinished() const { return unfinished_; } // the ladder cannot finish them
    // Over the puzzles the ladder finishes (0 when there are none):
    double ShareWithOwnLevelSteps() const; // at least MinOwnLevelSteps, 0-1
    double MedianNonSingleSteps() const;
    double MedianSinglesAtStart() const;
    // Over every puzzle added.
    double ShareSymmetric(Symmetry symmetry) const;
    // One line: "2+ own-level steps 96.2%, median non-single steps 6, median
    // singles at start 5, symmetry rotate180 100.0% mirror 0.0% diagonal 0.0%
    // none 0.0%" (none: the share with none of the three), and when there
    // are any, how many the ladder cannot finish.
    std::string Summary() const;

private:
    // Counts by value, so that a tally of any number of puzzles takes the
    // same room: a step removes at least one of the 729 candidates.
    static constexpr int MaxValue = 729;
    // The median of total values counted by value (the mean of the two
    // middle ones for an even total; 0 for none).
    static double Median(const std::vector<int64_t>& counts, int64_t total);
    int count_ = 0;
    int unfinished_ = 0;
    int ownLevel_ = 0;
    int noSymmetry_ = 0;
    int symmetric_[SymmetryCount] = {};
    std::vector<int64_t> nonSingle_ = std::vector<int64_t>(MaxValue + 1);
    std::vector<int64_t> singlesAtStart_ = std::vector<int64_t>(MaxValue + 1);
};
