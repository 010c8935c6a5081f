// SPDX-License-Identifier: GPL-3.0-or-later
// The ladder on real puzzles with known solutions: no step may place a wrong
// digit or remove a digit of the solution.
#include <algorithm>
#include <fstream>
#include <set>

#include "tests/unit/solver/solver_fixture.h"

namespace {

struct KnownPuzzle {
    uint8_t givens[81];
    uint8_t solution[81];
};

std::vector<KnownPuzzle> ReadSample()
{
    std::ifstream file(NUMORRA_SOURCE_DIR "/tests/data/solver_sample.txt");
    std::vector<KnownPuzzle> puzzles;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        EXPECT_EQ(line.size(), 163u) << line;
        if (line.size() != 163)
            continue;
        KnownPuzzle puzzle{};
        for (int i = 0; i < 81; ++i) {
            puzzle.givens[i] = uint8_t(line[i] - '0');
            puzzle.solution[i] = uint8_t(line[82 + i] - '0');
        }
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

// The first cell that contradicts the solution, or -1.
int FirstWrongCell(const uint8_t solution[81])
{
    for (int cell = 0; cell < 81; ++cell) {
        const bool wrong = SolverGrid[cell] ? SolverGrid[cell] != solution[cell]
                                            : !CandidateGrid[cell].Has(solution[cell]);
        if (wrong)
            return cell;
    }
    return -1;
}

using Soundness = SolverTest;

TEST_F(Soundness, TheLadderKeepsToTheSolutionOfRealPuzzles)
{
    const std::vector<KnownPuzzle> puzzles = ReadSample();
    ASSERT_EQ(puzzles.size(), 300u);
    std::set<int> used;
    int solved = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const KnownPuzzle& puzzle = puzzles[i];
        ASSERT_EQ(InitSolver(puzzle.givens), 1) << "puzzle " << i;
        for (int steps = 0;; ++steps) {
            ASSERT_LT(steps, 1000) << "puzzle " << i;
            const int id = SolveStep(4);
            if (id == 0)
                break;
            used.insert(id);
            ASSERT_EQ(FirstWrongCell(puzzle.solution), -1) << "puzzle " << i << " after technique " << id;
            ASSERT_TRUE(DigitPlacesAgree()) << "puzzle " << i << " after technique " << id;
        }
        int unsolved = 0;
        for (const uint8_t digit : SolverGrid)
            unsolved += digit == 0;
        solved += unsolved == 0;
    }
    // The sample is varied enough to exercise every rung of the ladder: a
    // technique that never works here needs puzzles of its own in the sample.
    for (int id = 1; id <= TechniqueCount; ++id)
        EXPECT_TRUE(used.count(id)) << TechniqueName(id) << " never took a step on tests/data/solver_sample.txt";
    EXPECT_GT(solved, 100);
}

// The puzzle maker takes the ladder up again where it got stuck, with more
// clues put in, instead of climbing from the givens: the ladder must end in
// the same state either way, at every level.
TEST_F(Soundness, TakenUpAgainWithMoreCluesTheLadderEndsWhereAFreshClimbEnds)
{
    const std::vector<KnownPuzzle> puzzles = ReadSample();
    int compared = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const KnownPuzzle& puzzle = puzzles[i];
        for (int level = 1; level <= 4; ++level) {
            ASSERT_EQ(InitSolver(puzzle.givens), 1);
            SolveToEnd(level, nullptr);
            const SolverState stuck = SaveSolver();
            // Two cells left empty at a time, from far apart in the grid.
            std::vector<int> empty;
            for (int cell = 0; cell < 81; ++cell)
                if (stuck.grid[cell] == 0)
                    empty.push_back(cell);
            for (size_t k = 0; k + 1 < empty.size() && k < 30; k += 2) {
                const int a = empty[k], b = empty[empty.size() - 1 - k];
                uint8_t more[81];
                std::copy(puzzle.givens, puzzle.givens + 81, more);
                more[a] = puzzle.solution[a];
                more[b] = puzzle.solution[b];
                ASSERT_EQ(InitSolver(more), 1);
                SolveToEnd(level, nullptr);
                const Snapshot fresh = TakeSnapshot();
                LoadSolver(stuck);
                PlaceDigit(a, puzzle.solution[a]);
                if (SolverGrid[b] == 0)
                    PlaceDigit(b, puzzle.solution[b]);
                SolveToEnd(level, nullptr);
                ASSERT_EQ(TakeSnapshot(), fresh) << "puzzle " << i << " level " << level << " cells " << a << ' ' << b;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 8000);
}

// Easing relies on it too: a ladder level that finishes a puzzle finishes it
// with any clue of the solution put in.
TEST_F(Soundness, MoreCluesNeverStopALadderThatFinished)
{
    const std::vector<KnownPuzzle> puzzles = ReadSample();
    int compared = 0;
    for (const KnownPuzzle& puzzle : puzzles)
        for (int level = 1; level <= 4; ++level) {
            ASSERT_EQ(InitSolver(puzzle.givens), 1);
            if (SolveToEnd(level, nullptr) != 0)
                continue;
            for (int cell = 0; cell < 81; cell += 4) {
                if (puzzle.givens[cell])
                    continue;
                uint8_t more[81];
                std::copy(puzzle.givens, puzzle.givens + 81, more);
                more[cell] = puzzle.solution[cell];
                ASSERT_EQ(InitSolver(more), 1);
                ASSERT_EQ(SolveToEnd(level, nullptr), 0) << "level " << level << " cell " << cell;
                ++compared;
            }
        }
    EXPECT_GT(compared, 1000);
}

} // namespace
