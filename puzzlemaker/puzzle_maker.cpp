// SPDX-License-Identifier: GPL-3.0-or-later
// Making one puzzle of a chosen level from one seed, on a solution grid of
// its own. Each candidate fills its own grid: three random boxes on the
// diagonal, completed by the exact solver. Clues are taken away in random
// order, a cell together with its partner under the chosen symmetry, as long
// as the solution stays unique, which leaves a minimal symmetric puzzle. Most
// such puzzles need singles only and most others stall the ladder, and one
// clue more or less often turns one kind into the other: puzzles that need
// two or more steps of Hard or Expert techniques are a thin layer between the
// two. So the search starts from a minimal puzzle that is too hard for the
// level or has it already (other orders of removal are tried on the same grid
// until one gives such a start; the others are dropped before any further
// work), and works on it by whole symmetric pairs of clues, always keeping
// one solution (the strategies are in search_strategies.h):
//   - while the puzzle is too hard for the level (or the ladder cannot finish
//     it), it is eased: a clue pair goes back where the ladder held to the
//     level gets stuck;
//   - while it is too easy, or has the level but too few steps of the level's
//     own techniques, clue pairs are traded;
//   - once it has the level and enough of its steps but not every rule, the
//     search looks at the puzzles nearby, a trade of clue pairs away;
//   - a puzzle that meets all the level's rules is topped up with clue pairs
//     towards a count drawn from the level's clue range. Of the few found on
//     the grid, the best for the level is the one puzzle the search gives:
//     the grid is used once.
#include <cstring>
#include <vector>

#include "counter/counter.h"
#include "puzzlemaker/puzzle_scoring.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzlemaker/random_order.h"
#include "puzzlemaker/search_strategies.h"

namespace {

// Spreads consecutive seeds over the generator's whole seed space.
uint64_t MixSeed(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// A random solution grid. The three boxes on the diagonal share no row or
// column, so each takes the nine digits in a random order of its own, and
// the exact solver completes the grid: far quicker than filling cell by cell
// with backtracking, which now and then wanders for long.
void FillSolution(uint8_t solution[81])
{
    for (;;) {
        uint8_t givens[81] = {};
        for (int box = 0; box < 3; ++box) {
            std::vector<uint8_t> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
            Shuffle(digits);
            for (int k = 0; k < 9; ++k)
                givens[(box * 3 + k / 3) * 9 + box * 3 + k % 3] = digits[size_t(k)];
        }
        if (CountSolutions(givens, 1, solution) == 1)
            return;
    }
}

// Trades tried to bring the first puzzle to the level's rules, by level. A
// Hard start that is still short of its rules after 100 trades reaches them
// in the next 100 about as often as in the first, for less work than a new
// start takes to get there (removal orders, most of which give a puzzle of
// singles, and the easing): Hard puzzles cost the least CPU at about 200.
constexpr int Trades[LevelCount + 1] = {0, 40, 40, 200, 40};
// Orders of removal tried on one grid in search of a minimal puzzle to start
// from, by level: Hard and Expert starts are rare. Later orders on a grid
// cost less than the first ones (the second solutions met and the gradings
// are kept with the grid), which makes 32 the cheapest for Hard.
constexpr int StartOrders[LevelCount + 1] = {0, 1, 4, 32, 8};
// Trades tried near a puzzle of the level in search of one that meets every
// rule, by level.
constexpr int NearbyTrades[LevelCount + 1] = {0, 0, 200, 400, 400};
// Puzzles that meet every rule found on one grid, of which the best is kept:
// Expert picks among a few, to open with fewer singles than Hard; Hard picks
// the one of two with more steps that are not singles, which the longer
// trading above would otherwise leave fewer of.
constexpr int Contenders[LevelCount + 1] = {0, 1, 1, 2, 3};

MadePuzzle Record(const Workbench& bench, int level)
{
    MadePuzzle made;
    made.level = level;
    std::memcpy(made.record.Givens, bench.givens, 81);
    std::memcpy(made.record.Solution, bench.solution, 81);
    made.record.GivenCount = uint8_t(bench.count);
    made.record.HardestTechnique = uint8_t(bench.figures.hardest);
    made.figures = bench.figures;
    return made;
}

// The search on one grid once a start is known; the random generator is
// seeded. The best of up to Contenders[level] puzzles that meet every rule,
// or nothing.
MadePuzzle Finish(Workbench& bench, int level)
{
    MadePuzzle best;
    const ClueRange range = LevelClueRange(level);
    const bool wantHidden = level == EasyLevel && RandomBelow(2) == 0;
    if (!Ease(bench, range.high) || !Trade(bench, range.high, Trades[level]))
        return best;
    int found = 0;
    // A puzzle that meets the rules, topped up and kept when it is better;
    // true once enough are found.
    auto consider = [&](const Workbench& fitting) {
        Workbench copy = fitting;
        // Medium and Hard puzzles are filled up to the top of their range
        // (as far as their rules allow), which leaves them more singles at
        // the start and fewer steps that are not singles than the level above.
        const int drawn = range.low + int(RandomBelow(range.high - range.low + 1));
        const int target = level == MediumLevel || level == HardLevel ? range.high : drawn;
        TopUp(copy, target, wantHidden);
        if (StandingOf(copy.figures, level) == Standing::Fits && copy.count >= range.low &&
            copy.count <= range.high) {
            ++found;
            if (best.level == 0 || BetterPuzzle(copy.figures, best.figures, level))
                best = Record(copy, level);
        }
        return found >= Contenders[level];
    };
    if (StandingOf(bench.figures, level) == Standing::Fits && consider(bench))
        return best;
    SearchNearby(bench, range.high, NearbyTrades[level], consider);
    return best;
}

} // namespace

MadePuzzle MakeCandidate(uint64_t seed, int level, Symmetry symmetry, const SearchWatch& watch)
{
    if (level < 1 || level > LevelCount)
        return {};
    SeedRandom(MixSeed(seed));
    Workbench bench(level, watch);
    uint8_t solution[81];
    FillSolution(solution);
    for (int order = 0; order < StartOrders[level]; ++order) {
        bench.Start(solution, solution, symmetry);
        RemoveClues(bench);
        // Minimal puzzles that are too hard for the level, or have it
        // already, are the ones to start from; the others are dropped at
        // once, as most need singles only.
        if (level != EasyLevel && StandingOf(bench.figures, level) != Standing::TooHard &&
            !HasOwnSteps(bench.figures, level))
            continue;
        MadePuzzle made = Finish(bench, level);
        if (made.level)
            return made;
    }
    return {};
}

MadePuzzle RefinePuzzle(const uint8_t givens[81], const uint8_t solution[81], int level, Symmetry symmetry,
                        uint64_t seed, const SearchWatch& watch)
{
    if (level < 1 || level > LevelCount || !HasSymmetry(givens, symmetry))
        return {};
    SeedRandom(MixSeed(seed));
    Workbench bench(level, watch);
    bench.Start(givens, solution, symmetry);
    return Finish(bench, level);
}
