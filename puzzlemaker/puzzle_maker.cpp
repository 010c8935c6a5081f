// SPDX-License-Identifier: GPL-3.0-or-later
// Making one puzzle of a chosen level from one seed, on a solution grid of
// its own. A random solution grid comes from the game's grid filler; clues
// are taken away in random order, a cell together with its partner under the
// chosen symmetry, as long as the solution stays unique, which leaves a
// minimal symmetric puzzle. Most such puzzles need singles only and most
// others stall the ladder, and one clue more or less often turns one kind
// into the other: puzzles that need two or more steps of Hard or Expert
// techniques are a thin layer between the two. So the search starts from a
// minimal puzzle that is too hard for the level or has it already (other
// orders of removal are tried on the same grid until one gives such a start;
// the others are dropped before any further work), and works on it by whole
// symmetric pairs of clues, always keeping one solution:
//   - while the puzzle is too hard for the level (or the ladder cannot finish
//     it), a clue pair goes back where the ladder held to the level gets
//     stuck: of several such places, the one after which the puzzle comes
//     nearest to the level's rules, or else the one that lets the ladder do
//     least, so that the puzzle comes down towards the level in small steps;
//   - while it is too easy, or has the level but too few steps of the
//     level's own techniques, clue pairs are traded: one taken away (first
//     putting another one in where that alone would lose the unique
//     solution), eased as above when that made it too hard, and the trade
//     kept only when the puzzle came no further from the rules;
//   - once it has the level and enough of its steps but not every rule, the
//     search looks at the puzzles one trade of clue pairs away on the same
//     grid, and at their neighbours in turn while they keep the level and
//     its steps, fewest opening singles first, each visited once;
//   - a puzzle that meets all the level's rules is topped up with clue pairs
//     towards a count drawn from the level's clue range (Easy and Medium
//     with the pairs that open most singles, Hard and Expert with those that
//     open fewest). Of the few found on the grid, the best for the level is
//     the one puzzle the search gives: the grid is used once.
#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "solver/solver.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

// Spreads consecutive seeds over the generator's whole seed space.
uint64_t MixSeed(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

template <typename T> void Shuffle(std::vector<T>& items)
{
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[size_t(RandomBelow(int64_t(i)))]);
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

// The ladder's technique id of a hidden single.
constexpr int HiddenSingleId = 2;

// A cell and its partner under the symmetry (the same cell twice on an axis).
struct Orbit {
    int a, b;
    int Size() const { return a == b ? 1 : 2; }
};

// Where a puzzle stands against the level.
enum class Standing { TooEasy, TooHard, LevelFewSteps, Fits };

// One candidate's work: a solution, the givens cut down from it, and the
// puzzle's figures and clue count as they change.
class Workbench {
public:
    Workbench(int level, const SearchWatch& watch) : level_(level), watch_(&watch) {}

    uint8_t solution[81];
    uint8_t givens[81];
    int count = 81;
    PuzzleFigures figures;

    void Start(const uint8_t startGivens[81], const uint8_t startSolution[81], Symmetry symmetry)
    {
        orbits_.clear();
        for (int cell = 0; cell < 81; ++cell) {
            const int partner = SymmetricCell(symmetry, cell);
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

    Standing Stand() const { return StandingOf(figures); }
    void Measure() { figures = MeasurePuzzle(givens); }
    bool Fits() const { return Stand() == Standing::Fits; }
    // The level, and for the levels above Easy enough steps of its own
    // techniques: all the rules but the one on singles at the start.
    bool HasOwnSteps() const
    {
        return figures.hardest >= 0 && figures.level == level_ &&
               (level_ == EasyLevel || figures.ownLevelSteps >= MinOwnLevelSteps);
    }

    // Takes clue pairs away in random order as long as the solution stays
    // unique.
    void RemoveClues()
    {
        std::vector<Orbit> order = orbits_;
        Shuffle(order);
        for (const Orbit& orbit : order)
            if (givens[orbit.a] && TryRemove(orbit))
                Changed();
        Measure();
    }

    // Takes clue pairs away in random order as long as the solution stays
    // unique and the puzzle does not go above the level: a puzzle at the
    // edge of the level, where taking any further pair away loses the one
    // solution or makes it too hard.
    void RemoveCluesWithinLevel()
    {
        std::vector<Orbit> order = orbits_;
        Shuffle(order);
        Measure();
        for (const Orbit& orbit : order) {
            if (!givens[orbit.a] || !TryRemove(orbit))
                continue;
            const PuzzleFigures before = figures;
            Measure();
            if (Stand() == Standing::TooHard) {
                Put(orbit);
                figures = before;
                continue;
            }
            Changed();
        }
    }

    // Clue pairs back while the puzzle is too hard; false when the clue
    // range leaves no room for them.
    bool Ease(int high)
    {
        while (Stand() == Standing::TooHard)
            if (count >= high || !AddBestStuck())
                return false;
        return true;
    }

    // Trades clue pairs until the puzzle has the level and enough steps of
    // its techniques, or the tries are used up; true in the first case.
    bool Trade(int high, int tries)
    {
        for (int attempt = 0; attempt < tries && !HasOwnSteps(); ++attempt) {
            if (Stand() == Standing::TooHard) {
                if (count >= high || !AddBestStuck())
                    return false;
                continue;
            }
            const Snapshot before = Save();
            const Orbit taken = RandomOrbit(true);
            bool unique = TryRemove(taken);
            if (!unique) {
                // Another pair first, so that this one may go.
                Put(RandomOrbit(false));
                unique = TryRemove(taken);
            }
            if (unique) {
                Measure();
                if (Stand() == Standing::TooHard && count < high)
                    AddBestStuck();
            }
            if (!unique || count > high || Score(figures) < Score(before.figures)) {
                Load(before);
                continue;
            }
            Changed();
        }
        return HasOwnSteps();
    }

    // The puzzle's state, to come back to.
    struct Snapshot {
        uint8_t givens[81];
        int count;
        PuzzleFigures figures;
    };
    Snapshot Save() const
    {
        Snapshot snapshot;
        std::memcpy(snapshot.givens, givens, 81);
        snapshot.count = count;
        snapshot.figures = figures;
        return snapshot;
    }
    void Load(const Snapshot& snapshot)
    {
        std::memcpy(givens, snapshot.givens, 81);
        count = snapshot.count;
        figures = snapshot.figures;
    }

    // The trades of one clue pair for one empty pair, in random order.
    std::vector<std::pair<Orbit, Orbit>> AllTrades()
    {
        std::vector<std::pair<Orbit, Orbit>> trades;
        for (const Orbit& taken : orbits_)
            if (givens[taken.a])
                for (const Orbit& added : orbits_)
                    if (!givens[added.a])
                        trades.push_back({taken, added});
        Shuffle(trades);
        return trades;
    }

    // Makes the trade when the solution stays unique and the clue count
    // within high; false (and nothing changed) otherwise.
    bool TryTrade(const std::pair<Orbit, Orbit>& trade, int high)
    {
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

    // Clue pairs back up to the target count, skipping any that would break
    // the level's rules; wantHidden keeps an Easy puzzle needing a hidden
    // single once it does.
    void TopUp(int target, bool wantHidden)
    {
        std::vector<Orbit> empties;
        for (const Orbit& orbit : orbits_)
            if (!givens[orbit.a])
                empties.push_back(orbit);
        Shuffle(empties);
        // Easy and Medium puzzles take the pairs that open the most singles
        // first, Hard and Expert ones those that open the fewest, so that the
        // levels differ in how much a player can fill in at the start.
        const int preference = level_ <= MediumLevel ? -1 : 1;
        std::vector<std::pair<int, size_t>> order; // (singles opened, index), best first
        for (size_t i = 0; i < empties.size(); ++i) {
            Put(empties[i]);
            const int singles = CountSinglesAtStart(givens);
            Take(empties[i]);
            order.push_back({preference * singles, i});
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [rank, index] : order) {
            const Orbit& orbit = empties[index];
            if (count + orbit.Size() > target)
                continue;
            Put(orbit);
            const PuzzleFigures before = figures;
            Measure();
            if (Stand() != Standing::Fits ||
                (wantHidden && before.hardest == HiddenSingleId && figures.hardest != HiddenSingleId)) {
                Take(orbit);
                figures = before;
                continue;
            }
            Changed();
            if (count >= target)
                break;
        }
    }

private:
    Standing StandingOf(const PuzzleFigures& f) const
    {
        if (f.hardest < 0 || f.level > level_)
            return Standing::TooHard;
        if (f.level < level_)
            return Standing::TooEasy;
        return MeetsLevelRules(f, level_) ? Standing::Fits : Standing::LevelFewSteps;
    }

    // How near a puzzle is to the level's rules, higher being nearer: a
    // higher level first, then more steps of the level's own techniques,
    // then more steps that are not singles. One too hard ranks beside one of
    // the level with one own step, as both are one easing or one trade away.
    // The weights keep each part below the one before: a level outweighs
    // any number of steps, an own-level step outweighs the opening and the
    // other steps.
    static constexpr int PerLevel = 1000;
    static constexpr int PerOwnStep = 10;
    static constexpr int OpensWithinCap = 5;
    static constexpr int MaxCountedSteps = 4;     // of the level's, non-single
    static constexpr int MaxCountedStepsBelow = 9; // below the level
    int Score(const PuzzleFigures& f) const
    {
        if (StandingOf(f) == Standing::TooHard)
            return PerLevel * level_ + PerOwnStep;
        if (f.level < level_)
            return PerLevel * f.level + std::min(f.nonSingleSteps, MaxCountedStepsBelow);
        return PerLevel * f.level + PerOwnStep * std::min(f.ownLevelSteps, MinOwnLevelSteps) +
               (f.singlesAtStart <= MaxSinglesAtStart(level_) ? OpensWithinCap : 0) +
               std::min(f.nonSingleSteps, MaxCountedSteps);
    }


    void Changed()
    {
        if (*watch_)
            (*watch_)(givens);
    }

    void Put(const Orbit& orbit)
    {
        givens[orbit.a] = solution[orbit.a];
        givens[orbit.b] = solution[orbit.b];
        count += orbit.Size();
    }

    void Take(const Orbit& orbit)
    {
        givens[orbit.a] = givens[orbit.b] = 0;
        count -= orbit.Size();
    }

    // A random pair of clues (given true) or of empty cells.
    Orbit RandomOrbit(bool clues) const
    {
        std::vector<Orbit> found;
        for (const Orbit& orbit : orbits_)
            if ((givens[orbit.a] != 0) == clues)
                found.push_back(orbit);
        return found[size_t(RandomBelow(int64_t(found.size())))];
    }

    // True when the empty cell is a corner of a rectangle of empty cells over
    // two rows, two columns and two boxes whose corners hold two digits
    // crosswise: swapping them gives a second solution, so the cell needs its
    // clue. A quick answer for about a quarter of the clues that must stay.
    bool InSwappableRectangle(int cell) const
    {
        const int row = cell / 9, col = cell % 9, digit = solution[cell];
        for (int col2 = 0; col2 < 9; ++col2) {
            if (col2 == col || givens[row * 9 + col2])
                continue;
            const int other = solution[row * 9 + col2];
            for (int row2 = 0; row2 < 9; ++row2) {
                if (row2 == row || solution[row2 * 9 + col] != other || solution[row2 * 9 + col2] != digit ||
                    givens[row2 * 9 + col] || givens[row2 * 9 + col2])
                    continue;
                if ((row / 3 == row2 / 3) != (col / 3 == col2 / 3))
                    return true;
            }
        }
        return false;
    }

    // Takes the pair's clues away when the solution stays unique; otherwise
    // leaves them. Any second solution differs from the known one in a cell
    // just emptied, so those are the cells to test.
    bool TryRemove(const Orbit& orbit)
    {
        Take(orbit);
        const bool unique = StaysUnique(orbit.a) && (orbit.Size() == 1 || StaysUnique(orbit.b));
        if (!unique)
            Put(orbit);
        return unique;
    }

    // True when no other solution differs from the known one in the cell.
    bool StaysUnique(int cell) const
    {
        return !InSwappableRectangle(cell) && !HasSolutionAvoiding(givens, cell, solution[cell], solution);
    }

    // Puts back the clue pair, among a few where the ladder held to the level
    // gets stuck, after which the puzzle comes nearest to the level's rules.
    // False when the ladder is not stuck.
    bool AddBestStuck()
    {
        InitSolver(givens);
        SolveToEnd(level_, nullptr);
        std::vector<Orbit> stuck;
        for (const Orbit& orbit : orbits_)
            if (!givens[orbit.a] && (SolverGrid[orbit.a] == 0 || SolverGrid[orbit.b] == 0))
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
            Put(orbit);
            const PuzzleFigures f = MeasurePuzzle(givens, level_);
            Take(orbit);
            // A fitting puzzle first; then one of the level, from which a
            // trade may reach the rules; then one still too hard, the less
            // the ladder gets done the better, since each pair taken this
            // way brings the puzzle down towards the level in smaller steps.
            const Standing standing = StandingOf(f);
            const int score = standing == Standing::Fits            ? FittingRank + Score(f)
                              : standing == Standing::LevelFewSteps ? LevelRank + Score(f)
                              : standing == Standing::TooHard       ? TooHardRank + f.unsolved
                                                                    : Score(f);
            if (score > best) {
                best = score;
                bestFigures = f;
                bestOrbit = orbit;
            }
        }
        Put(bestOrbit);
        figures = bestFigures;
        Changed();
        return true;
    }

    // Places tried per pair put back: about all there are, since the search
    // finds a Hard puzzle for less work that way than with fewer.
    static constexpr int Sample = 32;
    // AddBestStuck ranks a fitting puzzle first, then one of the level
    // with too few of its steps, then one still too hard, then any other;
    // the ranks lie above every Score.
    static constexpr int FittingRank = 100 * PerLevel;
    static constexpr int LevelRank = 75 * PerLevel;
    static constexpr int TooHardRank = 50 * PerLevel;

    int level_;
    const SearchWatch* watch_;
    std::vector<Orbit> orbits_;
};
// Trades tried to bring the first puzzle to the level's rules.
constexpr int Trades = 40;
// Orders of removal tried on one grid in search of a minimal puzzle to start
// from, by level: Hard and Expert starts are rare.
constexpr int StartOrders[LevelCount + 1] = {0, 1, 4, 8, 8};
// Trades tried near a puzzle of the level in search of one that meets every
// rule, by level.
constexpr int NearbyTrades[LevelCount + 1] = {0, 0, 200, 400, 400};
// Puzzles that meet every rule found on one grid, of which the best is kept:
// Expert picks among a few, to open with fewer singles than Hard.
constexpr int Contenders[LevelCount + 1] = {0, 1, 1, 1, 3};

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

// True when a is the better puzzle of the level: an Expert one opens with
// fewer singles, and any takes more steps that are not singles, which sets
// it apart from the level below.
bool Better(const PuzzleFigures& a, const PuzzleFigures& b, int level)
{
    if (level == ExpertLevel && a.singlesAtStart != b.singlesAtStart)
        return a.singlesAtStart < b.singlesAtStart;
    return a.nonSingleSteps > b.nonSingleSteps;
}

// The search on one grid once a start is known; the random generator is
// seeded. The best of up to Contenders[level] puzzles that meet every rule,
// or nothing.
MadePuzzle Finish(Workbench& bench, int level)
{
    MadePuzzle best;
    const ClueRange range = LevelClueRange(level);
    const bool wantHidden = level == EasyLevel && RandomBelow(2) == 0;
    if (!bench.Ease(range.high) || !bench.Trade(range.high, Trades))
        return best;
    int found = 0;
    // A puzzle that meets the rules, topped up and kept when it is better.
    auto consider = [&] {
        Workbench copy = bench;
        // Medium and Hard puzzles are filled up to the top of their range
        // (as far as their rules allow), which leaves them more singles at
        // the start and fewer steps that are not singles than the level above.
        const int drawn = range.low + int(RandomBelow(range.high - range.low + 1));
        const int target = level == MediumLevel || level == HardLevel ? range.high : drawn;
        copy.TopUp(target, wantHidden);
        if (!copy.Fits() || copy.count < range.low || copy.count > range.high)
            return;
        ++found;
        if (best.level == 0 || Better(copy.figures, best.figures, level))
            best = Record(copy, level);
    };
    if (bench.Fits())
        consider();
    if (found >= Contenders[level])
        return best;
    // The puzzles one trade away, and their neighbours in turn while they
    // keep the level and its steps, breadth first.
    std::set<std::string> visited = {GivensKey(bench.givens)};
    std::deque<Workbench::Snapshot> frontier = {bench.Save()};
    int tried = 0;
    while (!frontier.empty() && found < Contenders[level] && tried < NearbyTrades[level]) {
        // The one that opens with fewest singles first (the oldest of those),
        // so that the search heads to where the level's cap on them holds.
        auto next = std::min_element(frontier.begin(), frontier.end(), [](const auto& a, const auto& b) {
            return a.figures.singlesAtStart < b.figures.singlesAtStart;
        });
        bench.Load(*next);
        frontier.erase(next);
        const Workbench::Snapshot from = bench.Save();
        for (const auto& trade : bench.AllTrades()) {
            if (found >= Contenders[level] || ++tried >= NearbyTrades[level])
                break;
            if (!bench.TryTrade(trade, range.high))
                continue;
            if (visited.insert(GivensKey(bench.givens)).second) {
                bench.Measure();
                if (bench.HasOwnSteps()) {
                    frontier.push_back(bench.Save());
                    if (bench.Fits())
                        consider();
                }
            }
            bench.Load(from);
        }
    }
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
        bench.RemoveClues();
        // Minimal puzzles that are too hard for the level, or have it
        // already, are the ones to start from; the others are dropped at
        // once, as most need singles only.
        if (level != EasyLevel && bench.Stand() != Standing::TooHard && !bench.HasOwnSteps())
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
