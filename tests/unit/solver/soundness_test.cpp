// SPDX-License-Identifier: GPL-3.0-or-later
// The ladder on real puzzles with known solutions: no step may place a wrong
// digit or remove a digit of the solution.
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
                                            : !(CandidateGrid[cell] & (1 << solution[cell]));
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
        }
        int unsolved = 0;
        for (const uint8_t digit : SolverGrid)
            unsolved += digit == 0;
        solved += unsolved == 0;
    }
    // The sample is varied enough to exercise every rung of the ladder.
    EXPECT_EQ(used.size(), size_t(TechniqueCount));
    EXPECT_GT(solved, 100);
}

} // namespace
