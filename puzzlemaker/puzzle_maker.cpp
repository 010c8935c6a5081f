// Making puzzles of a chosen level from one seed. A random solution grid
// comes from the game's grid filler; clues are taken away in random order, a
// cell together with its partner under the chosen symmetry, as long as the
// solution stays unique, which leaves a minimal symmetric puzzle. Most such
// puzzles need singles only and most others stall the ladder, and one clue
// more or less often turns one kind into the other: puzzles that need two or
// more steps of Hard or Expert techniques are a thin layer between the two.
// So the search starts from a minimal puzzle that is too hard for the level
// where it can (a few orders of removal are tried), and works on it by whole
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
//   - once it has the level and enough of its steps, every puzzle that meets
//     all the level's rules is topped up with clue pairs towards a count
//     drawn from the level's clue range (Easy and Medium with the pairs that
//     open most singles, Hard and Expert with those that open fewest) and
//     kept; above Easy, the search then looks at the puzzles one trade of
//     clue pairs away, and at their neighbours in turn while they keep the
//     level and its steps, fewest opening singles first, each visited once,
//     to keep further puzzles: near a puzzle of the level the next one is
//     found far more cheaply than from scratch. Each of those gets its digits
//     relabelled and the grid turned, so that they look unrelated.
#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "puzzles/random.h"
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

void FillSolution(uint8_t solution[81])
{
    std::memset(solution, 0, 81);
    std::memset(FillRowMask, 0, sizeof FillRowMask);
    std::memset(FillColMask, 0, sizeof FillColMask);
    std::memset(FillBoxMask, 0, sizeof FillBoxMask);
    FillGrid(solution, 0);
}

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
               (level_ < 2 || figures.ownLevelSteps >= MinOwnLevelSteps);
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
            uint8_t saved[81];
            std::memcpy(saved, givens, 81);
            const int savedCount = count;
            const PuzzleFigures before = figures;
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
            if (!unique || count > high || Score(figures) < Score(before)) {
                std::memcpy(givens, saved, 81);
                count = savedCount;
                figures = before;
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
        const int preference = level_ <= 2 ? -1 : 1;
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
            if (Stand() != Standing::Fits || (wantHidden && before.hardest == 2 && figures.hardest != 2)) {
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
    int Score(const PuzzleFigures& f) const
    {
        if (StandingOf(f) == Standing::TooHard)
            return 1000 * level_ + 10;
        if (f.level < level_)
            return 1000 * f.level + std::min(f.nonSingleSteps, 9);
        return 1000 * f.level + 10 * std::min(f.ownLevelSteps, MinOwnLevelSteps) +
               (f.singlesAtStart <= MaxSinglesAtStart(level_) ? 5 : 0) + std::min(f.nonSingleSteps, 4);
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
        const bool unique = !InSwappableRectangle(orbit.a) && !InSwappableRectangle(orbit.b) &&
                            !HasSolutionAvoiding(givens, orbit.a, solution[orbit.a], solution) &&
                            (orbit.Size() == 1 || !HasSolutionAvoiding(givens, orbit.b, solution[orbit.b], solution));
        if (!unique)
            Put(orbit);
        return unique;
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
            // A fitting puzzle first; then one still too hard, the less the
            // ladder gets done the better, since each pair taken this way
            // brings the puzzle down towards the level in smaller steps.
            const Standing standing = StandingOf(f);
            const int score = standing == Standing::Fits      ? 100000 + Score(f)
                              : standing == Standing::TooHard ? 50000 + f.unsolved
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

    static constexpr int Sample = 8;

    int level_;
    const SearchWatch* watch_;
    std::vector<Orbit> orbits_;
};

// Trades tried to bring the first puzzle to the level's rules.
constexpr int Trades = 40;
// Orders of removal tried in search of a minimal puzzle to start from.
constexpr int StartOrders = 4;
// Trades tried in the neighbourhood search per further puzzle wanted.
constexpr int WalkTriesPerPuzzle = 60;

// The digits relabelled at random and the grid turned or flipped by a move
// that keeps the symmetry, so that puzzles found near each other look
// unrelated. Such a copy is solved by the same deductions, though the ladder
// may take them in another order; the copy is kept only when it still fits.
void Disguise(MadePuzzle& made, Symmetry symmetry)
{
    uint8_t digits[10];
    std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Shuffle(order);
    digits[0] = 0;
    for (int d = 1; d <= 9; ++d)
        digits[d] = uint8_t(order[size_t(d - 1)]);
    // The eight turns and flips of the square, as (transpose, flip rows,
    // flip columns); those that map each symmetric pattern onto one with
    // the same symmetry.
    std::vector<int> moves;
    for (int move = 0; move < 8; ++move) {
        const bool transpose = move & 4;
        if (symmetry == Symmetry::Mirror && transpose)
            continue;
        if (symmetry == Symmetry::Diagonal && ((move & 1) != ((move >> 1) & 1)))
            continue;
        moves.push_back(move);
    }
    const int move = moves[size_t(RandomBelow(int64_t(moves.size())))];
    PuzzleRecord copy = made.record;
    for (int cell = 0; cell < 81; ++cell) {
        int row = cell / 9, col = cell % 9;
        if (move & 4)
            std::swap(row, col);
        if (move & 2)
            row = 8 - row;
        if (move & 1)
            col = 8 - col;
        copy.Givens[row * 9 + col] = digits[made.record.Givens[cell]];
        copy.Solution[row * 9 + col] = digits[made.record.Solution[cell]];
    }
    const PuzzleFigures figures = MeasurePuzzle(copy.Givens);
    if (!MeetsLevelRules(figures, made.level) || !HasSymmetry(copy.Givens, symmetry))
        return;
    copy.HardestTechnique = uint8_t(figures.hardest);
    made.record = copy;
    made.figures = figures;
}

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

// The work after the starting puzzle is known; the random generator is
// seeded. The first puzzle that fits, and for the levels above Easy up to
// walkPuzzles more found by trading clue pairs from it.
std::vector<MadePuzzle> Finish(Workbench& bench, int level, Symmetry symmetry, int walkPuzzles)
{
    std::vector<MadePuzzle> made;
    const ClueRange range = LevelClueRange(level);
    const bool wantHidden = level == 1 && RandomBelow(2) == 0;

    if (!bench.Ease(range.high) || !bench.Trade(range.high, Trades))
        return made;
    // The walk may come back to a puzzle it has been at: each is kept once
    // (before the relabelling, which would hide that it is the same).
    std::set<std::string> kept;
    auto topUpAndKeep = [&] {
        if (!kept.insert(GivensKey(bench.givens)).second)
            return;
        Workbench copy = bench;
        // Medium and Hard puzzles are filled up to the top of their range
        // (as far as their rules allow), which leaves them more singles at
        // the start and fewer steps that are not singles than the level above.
        const int drawn = range.low + int(RandomBelow(range.high - range.low + 1));
        const int target = level == 2 || level == 3 ? range.high : drawn;
        copy.TopUp(target, wantHidden);
        if (copy.Fits() && copy.count >= range.low && copy.count <= range.high &&
            kept.insert(GivensKey(copy.givens)).second) {
            made.push_back(Record(copy, level));
            if (made.size() > 1)
                Disguise(made.back(), symmetry);
        }
    };
    topUpAndKeep();
    if (level < 2)
        return made;
    // The neighbours of each puzzle of the level with enough own-level
    // steps, one trade away, breadth first: those that still have them are
    // searched in turn, and those that meet every rule are kept.
    std::set<std::string> visited = {GivensKey(bench.givens)};
    std::deque<Workbench::Snapshot> frontier = {bench.Save()};
    int tried = 0;
    while (!frontier.empty() && int(made.size()) <= walkPuzzles && tried < walkPuzzles * WalkTriesPerPuzzle) {
        // The one that opens with fewest singles first (the oldest of those),
        // so that the search heads to where the level's cap on them holds.
        auto next = std::min_element(frontier.begin(), frontier.end(), [](const auto& a, const auto& b) {
            return a.figures.singlesAtStart < b.figures.singlesAtStart;
        });
        bench.Load(*next);
        frontier.erase(next);
        const Workbench::Snapshot from = bench.Save();
        for (const auto& trade : bench.AllTrades()) {
            if (int(made.size()) > walkPuzzles || ++tried >= walkPuzzles * WalkTriesPerPuzzle)
                break;
            if (!bench.TryTrade(trade, range.high))
                continue;
            if (visited.insert(GivensKey(bench.givens)).second) {
                bench.Measure();
                if (bench.HasOwnSteps()) {
                    frontier.push_back(bench.Save());
                    if (bench.Fits())
                        topUpAndKeep();
                }
            }
            bench.Load(from);
        }
    }
    return made;
}

} // namespace

std::vector<MadePuzzle> MakeCandidatePuzzles(uint64_t seed, int level, Symmetry symmetry, int walkPuzzles,
                                             const SearchWatch& watch)
{
    if (level < 1 || level > LevelCount)
        return {};
    SeedRandom(MixSeed(seed));
    Workbench bench(level, watch);
    uint8_t solution[81];
    FillSolution(solution);
    // Minimal puzzles that are too hard for the level, or have it already,
    // are the ones to start from; most need singles only, so a few orders
    // of taking clues away are tried on the same solution.
    for (int order = 0; order < StartOrders; ++order) {
        bench.Start(solution, solution, symmetry);
        bench.RemoveClues();
        if (level == 1 || bench.Stand() == Standing::TooHard || bench.HasOwnSteps())
            break;
    }
    return Finish(bench, level, symmetry, walkPuzzles);
}

MadePuzzle MakeCandidate(uint64_t seed, int level, Symmetry symmetry, const SearchWatch& watch)
{
    std::vector<MadePuzzle> made = MakeCandidatePuzzles(seed, level, symmetry, 0, watch);
    return made.empty() ? MadePuzzle{} : made.front();
}

MadePuzzle RefinePuzzle(const uint8_t givens[81], const uint8_t solution[81], int level, Symmetry symmetry,
                        uint64_t seed, const SearchWatch& watch)
{
    if (level < 1 || level > LevelCount || !HasSymmetry(givens, symmetry))
        return {};
    SeedRandom(MixSeed(seed));
    Workbench bench(level, watch);
    bench.Start(givens, solution, symmetry);
    std::vector<MadePuzzle> made = Finish(bench, level, symmetry, 0);
    return made.empty() ? MadePuzzle{} : made.front();
}
