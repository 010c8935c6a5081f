// SPDX-License-Identifier: GPL-3.0-or-later
// Easing a puzzle that is too hard for the level: a clue pair back where the
// ladder held to the level gets stuck.
//
// Most pairs tried need no grading of their own. The ladder held to a level
// ends in the same state whatever order its steps come in: each technique
// that applies to a state either applies to any state that knows more or
// has its conclusion reached by the others there. So where the ladder gets
// stuck on the givens with a pair put back is where it gets stuck when taken
// up again from where it got stuck without the pair, the pair put in: a few
// steps instead of a whole climb. That tells, for each level, whether the
// ladder held to it finishes the puzzle, which settles whether the puzzle is
// too hard or too easy for the level and how many cells it leaves when too
// hard; only the pairs whose rank needs the ladder's steps are graded.
#include <algorithm>

#include "core/cell_set.h"
#include "puzzlemaker/puzzle_scoring.h"
#include "puzzlemaker/random_order.h"
#include "puzzlemaker/search_strategies.h"
#include "solver/solver.h"

namespace {

// Places tried per pair put back: about all there are, since the search finds
// a Hard puzzle for less work that way than with fewer.
constexpr int Sample = 32;

// Where the ladder gets stuck on the givens, level by level, to take it up
// again from there with a clue pair put in.
class StuckStates {
public:
    // Where the ladder held to each level up to level gets stuck on the
    // bench's givens: from the last grading's stops when it was of these
    // givens, else climbed here. The working state is left at the top one.
    StuckStates(const Workbench& bench, int level) : solution_(bench.solution)
    {
        if (const LadderStops* stops = bench.StopsOf(bench.givens, level)) {
            for (int k = 1; k <= level; ++k)
                states_[k] = stops->state[k];
            LoadSolver(states_[level]);
            return;
        }
        InitSolver(bench.givens);
        for (int k = 1; k <= level; ++k) {
            SolveToEnd(k, nullptr);
            states_[k] = SaveSolver();
        }
    }

    // Notes a pair that the ladder held to ladderLevel finishes the givens
    // with.
    void Learn(const Orbit& orbit, int ladderLevel) { finishers_.push_back({orbit, ladderLevel}); }

    // True when the ladder held to ladderLevel finishes the givens with the
    // pair's clues put in; unsolved, when not null, receives the cells it
    // leaves empty. The climb stops early, finished, once the cells of a pair
    // learnt to let that level finish are all solved: from there the ladder
    // knows more than the givens with that pair, and finishes. Asked right
    // after the same pair got stuck one level lower, the climb goes on from
    // where that one stopped, with the solver's state as it left it: it ends
    // in the same state, the pair's consequences already drawn.
    bool Finishes(const Orbit& orbit, int ladderLevel, int* unsolved = nullptr)
    {
        const bool goesOn = stuckAt_.orbit.a == orbit.a && stuckAt_.orbit.b == orbit.b &&
                            stuckAt_.ladderLevel == ladderLevel - 1;
        stuckAt_ = {{-1, -1}, 0};
        if (!unsolved && StuckBefore(orbit, ladderLevel))
            return false;
        if (!goesOn) {
            LoadSolver(states_[ladderLevel]);
            for (const int cell : {orbit.a, orbit.b})
                if (SolverGrid[cell] == 0)
                    PlaceDigit(cell, solution_[cell]);
        }
        int left = UnsolvedCells();
        for (int id = 1; left != 0 && id != 0; left = UnsolvedCells()) {
            if (id <= 2 && FinisherSolved(ladderLevel))
                return true;
            id = SolveStep(ladderLevel);
        }
        if (unsolved)
            *unsolved = left;
        if (left != 0) {
            NoteStuck(ladderLevel);
            stuckAt_ = {orbit, ladderLevel};
        }
        return left == 0;
    }

private:
    struct Finisher {
        Orbit orbit;
        int ladderLevel;
    };

    // Where the ladder got stuck with a pair put in: a pair whose cells it
    // had solved there lets it know no more than that, so it gets stuck too.
    struct Stuck {
        int ladderLevel;
        CellSet solved;
    };

    void NoteStuck(int ladderLevel) { stucks_.push_back({ladderLevel, CellSet::NonZero(SolverGrid)}); }

    bool StuckBefore(const Orbit& orbit, int ladderLevel) const
    {
        for (const Stuck& stuck : stucks_)
            if (stuck.ladderLevel == ladderLevel && stuck.solved.Has(orbit.a) && stuck.solved.Has(orbit.b))
                return true;
        return false;
    }

    bool FinisherSolved(int ladderLevel) const
    {
        for (const Finisher& f : finishers_)
            if (f.ladderLevel <= ladderLevel && SolverGrid[f.orbit.a] && SolverGrid[f.orbit.b])
                return true;
        return false;
    }

    const uint8_t* solution_;
    std::vector<Finisher> finishers_;
    std::vector<Stuck> stucks_;
    Finisher stuckAt_{{-1, -1}, 0}; // the pair and level of the last climb, when it got stuck
    SolverState states_[LevelCount + 1];
};

// A pair tried, and how the ladder does with it put in.
struct Tried {
    Orbit orbit;
    Standing standing; // TooEasy, TooHard, or LevelFewSteps for one of the level (fitting or not)
    int unsolved;      // by the ladder held to the level, when too hard
    int level;         // when too easy: the lowest ladder level that finishes it, once known
};

// The pair chosen to put back, and the figures of the puzzle with it.
struct Choice {
    const Orbit* orbit = nullptr;
    PuzzleFigures figures;
};

// The pairs with a cell that the ladder held to the level leaves empty (the
// solver's state as StuckStates left it), a random Sample of them.
std::vector<Orbit> SampleStuckPairs(const Workbench& bench)
{
    std::vector<Orbit> stuck;
    for (const Orbit& orbit : bench.Orbits(false))
        if (SolverGrid[orbit.a] == 0 || SolverGrid[orbit.b] == 0)
            stuck.push_back(orbit);
    Shuffle(stuck);
    if (stuck.size() > size_t(Sample))
        stuck.resize(size_t(Sample));
    return stuck;
}

// What is known from earlier easings of fewer clues holds now; the rest is
// learnt here and kept for later ones. Forgets what was learnt on givens these
// do not keep, and hands the rest to the stuck states.
PairLevels& RecallPairLevels(Workbench& bench, StuckStates& stuckStates)
{
    PairLevels& known = bench.pairLevels;
    bool keepsBase = true;
    for (int cell = 0; cell < 81; ++cell)
        keepsBase &= !known.base[cell] || bench.givens[cell] == known.base[cell];
    if (!keepsBase)
        std::fill(known.level, known.level + 81, 0);
    std::copy(bench.givens, bench.givens + 81, known.base);
    for (const Orbit& orbit : bench.Orbits(false))
        if (known.level[orbit.a])
            stuckStates.Learn(orbit, known.level[orbit.a]);
    return known;
}

// How the ladder does with the pair put in, from what is known of it or by
// taking the ladder up again; learns the lowest level found to finish it.
Tried TryPair(const Orbit& orbit, int level, PairLevels& known, StuckStates& stuckStates)
{
    uint8_t& finishing = known.level[orbit.a];
    Tried t{orbit, Standing::TooEasy, 0, level - 1};
    if (finishing && finishing < level)
        t.level = finishing;
    else if (level == 1 || !stuckStates.Finishes(orbit, level - 1))
        t.standing = finishing == level || stuckStates.Finishes(orbit, level, &t.unsolved) ? Standing::LevelFewSteps
                                                                                           : Standing::TooHard;
    const int finishes = t.standing == Standing::TooEasy ? t.level : t.standing == Standing::LevelFewSteps ? level : 0;
    if (finishes && (!finishing || finishes < finishing)) {
        finishing = uint8_t(finishes);
        stuckStates.Learn(orbit, finishes);
    }
    return t;
}

bool AnyOf(const std::vector<Tried>& tried, Standing standing)
{
    return std::any_of(tried.begin(), tried.end(), [standing](const Tried& t) { return t.standing == standing; });
}

// The figures of the givens with the pair put in, graded.
PuzzleFigures FiguresWith(Workbench& bench, const Orbit& orbit)
{
    bench.Put(orbit);
    const PuzzleFigures figures = bench.FiguresOf(bench.givens, bench.Level());
    bench.Take(orbit);
    return figures;
}

// Grades the pairs that pass the filter in order and keeps the first of the
// highest EasingRank, stopping at one of the top rank, which no later one can
// beat.
template <typename Filter>
Choice GradeBest(Workbench& bench, const std::vector<Tried>& tried, Filter filter, int top)
{
    Choice best;
    int bestRank = -1;
    for (const Tried& t : tried) {
        if (!filter(t))
            continue;
        const PuzzleFigures figures = FiguresWith(bench, t.orbit);
        const int rank = EasingRank(figures, bench.Level());
        if (rank > bestRank) {
            bestRank = rank;
            best = {&t.orbit, figures};
            if (rank >= top)
                break;
        }
    }
    return best;
}

// Some pairs give a puzzle of the level: the best of those by their rank.
Choice BestOfLevel(Workbench& bench, const std::vector<Tried>& tried)
{
    const int level = bench.Level();
    return GradeBest(
        bench, tried, [](const Tried& t) { return t.standing == Standing::LevelFewSteps; },
        FittingRank + TopNearnessScore(level, level));
}

// None of the level but some still too hard: the first that leaves the most
// cells empty, whose rank is highest without a grading.
Choice MostLeftEmpty(Workbench& bench, const std::vector<Tried>& tried)
{
    const Tried* most = nullptr;
    for (const Tried& t : tried)
        if (t.standing == Standing::TooHard && (!most || t.unsolved > most->unsolved))
            most = &t;
    return {&most->orbit, FiguresWith(bench, most->orbit)};
}

// All too easy: the rank is the puzzle's level first, so each pair's lowest
// finishing level is found (and kept), then those of the highest are graded.
Choice BestTooEasy(Workbench& bench, std::vector<Tried>& tried, PairLevels& known, StuckStates& stuckStates)
{
    int highest = 1;
    for (Tried& t : tried) {
        while (t.level > 1 && stuckStates.Finishes(t.orbit, t.level - 1)) {
            --t.level;
            stuckStates.Learn(t.orbit, t.level);
        }
        known.level[t.orbit.a] = uint8_t(t.level);
        highest = std::max(highest, t.level);
    }
    return GradeBest(
        bench, tried, [highest](const Tried& t) { return t.level == highest; },
        TopNearnessScore(highest, bench.Level()));
}

} // namespace

// The first pair of the highest EasingRank wins. Every rank of a puzzle of the
// level lies above every rank of one too hard, and those above every rank of
// one too easy, so only the pairs of the best standing met need their rank;
// among those too hard the rank is the cells left empty.
bool AddBestStuck(Workbench& bench)
{
    const int level = bench.Level();
    StuckStates stuckStates(bench, level);
    const std::vector<Orbit> stuck = SampleStuckPairs(bench);
    if (stuck.empty())
        return false;
    PairLevels& known = RecallPairLevels(bench, stuckStates);
    std::vector<Tried> tried;
    for (const Orbit& orbit : stuck)
        tried.push_back(TryPair(orbit, level, known, stuckStates));
    const Choice best = AnyOf(tried, Standing::LevelFewSteps) ? BestOfLevel(bench, tried)
                        : AnyOf(tried, Standing::TooHard)     ? MostLeftEmpty(bench, tried)
                                                              : BestTooEasy(bench, tried, known, stuckStates);
    bench.Put(*best.orbit);
    bench.figures = best.figures;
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
