// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles made from a seed: sound, graded by the ladder into the level asked
// for, within that level's clue range, and the same for the same seed.
#include <gtest/gtest.h>

#include <cstring>

#include "core/board_tables.h"
#include "counter/counter.h"
#include "solver/solver.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzle_file/puzzle_lookup.h"

namespace {

class PuzzleMaker : public testing::Test {
protected:
    static void SetUpTestSuite() { BuildBoardTables(); }

    // The first puzzle that the seeds from `first` on give for the level.
    static MadePuzzle FirstMade(int level, uint64_t first)
    {
        for (uint64_t seed = first; seed < first + 3000; ++seed) {
            MadePuzzle made = MakeCandidate(seed, level);
            if (made.level)
                return made;
        }
        return {};
    }
};

TEST_F(PuzzleMaker, EveryLevelGetsSoundPuzzlesOfItsOwn)
{
    for (int level = 1; level <= LevelCount; ++level) {
        for (uint64_t first : {1000u, 2000u}) {
            const MadePuzzle made = FirstMade(level, first);
            ASSERT_EQ(made.level, level) << "no puzzle made for level " << level;
            const PuzzleRecord& r = made.record;
            uint8_t solution[81];
            EXPECT_EQ(CountSolutions(r.Givens, 2, solution), 1);
            EXPECT_EQ(std::memcmp(solution, r.Solution, 81), 0);
            int clues = 0;
            for (int cell = 0; cell < 81; ++cell)
                clues += r.Givens[cell] != 0;
            EXPECT_EQ(r.GivenCount, clues);
            const ClueRange range = LevelClueRange(level);
            EXPECT_GE(clues, range.low);
            EXPECT_LE(clues, range.high);
            EXPECT_EQ(GradeWithLadder(r.Givens), r.HardestTechnique);
            EXPECT_EQ(TechniqueLevel(r.HardestTechnique), level);
            // The ladder held to the puzzle's own level solves it too.
            ASSERT_EQ(InitSolver(r.Givens), 1);
            EXPECT_EQ(SolveToEnd(level, nullptr), 0);
        }
    }
}

TEST_F(PuzzleMaker, SameSeedSamePuzzle)
{
    for (int level = 1; level <= LevelCount; ++level) {
        for (uint64_t seed : {5u, 6u, 7u}) {
            const MadePuzzle a = MakeCandidate(seed, level);
            const MadePuzzle b = MakeCandidate(seed, level);
            EXPECT_EQ(a.level, b.level);
            EXPECT_EQ(std::memcmp(&a.record, &b.record, sizeof a.record), 0);
        }
    }
}

TEST_F(PuzzleMaker, ClueRangesSetTheLevelsApart)
{
    EXPECT_GT(LevelClueRange(1).low, LevelClueRange(2).high);
    EXPECT_GT(LevelClueRange(1).low, LevelClueRange(4).high + 5);
    for (int level = 1; level < LevelCount; ++level)
        EXPECT_GE(LevelClueRange(level).low, LevelClueRange(level + 1).low);
    EXPECT_EQ(MakeCandidate(1, 0).level, 0);
    EXPECT_EQ(MakeCandidate(1, 5).level, 0);
}

} // namespace
