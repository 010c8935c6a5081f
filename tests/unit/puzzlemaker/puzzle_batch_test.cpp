// SPDX-License-Identifier: GPL-3.0-or-later
// A small generated set: every record stands on a grid of its own, across
// the levels too, meets its level's rules, and the set is the same whatever
// the number of threads.
#include <gtest/gtest.h>

#include <cstring>

#include "core/board_tables.h"
#include "counter/counter.h"
#include "puzzlemaker/grid_form.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

constexpr int Count = 4;
constexpr uint64_t Seed = 3;

TEST(PuzzleBatch, EveryRecordItsOwnGridWithinTheRulesWhateverTheThreads)
{
    BuildBoardTables();
    const std::vector<int> levels = {1, 2, 3, 4};
    const std::map<int, LevelBatch> one = MakePuzzleBatch(levels, Count, Seed, 1);
    const std::map<int, LevelBatch> two = MakePuzzleBatch(levels, Count, Seed, 2);
    GridFamilies grids;
    for (const int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<PuzzleRecord>& records = one.at(level).records;
        ASSERT_EQ(records.size(), size_t(Count));
        EXPECT_EQ(EncodePuzzleFile(level, records), EncodePuzzleFile(level, two.at(level).records));
        const ClueRange range = LevelClueRange(level);
        for (const PuzzleRecord& record : records) {
            EXPECT_TRUE(grids.Add(record.Solution)) << "a grid met before";
            uint8_t solution[81];
            EXPECT_EQ(CountSolutions(record.Givens, 2, solution), 1);
            EXPECT_EQ(std::memcmp(solution, record.Solution, 81), 0);
            const PuzzleFigures figures = MeasurePuzzle(record.Givens);
            EXPECT_TRUE(MeetsLevelRules(figures, level));
            EXPECT_TRUE(figures.symmetric[int(Symmetry::Rotate180)]);
            EXPECT_EQ(figures.hardest, record.HardestTechnique);
            EXPECT_GE(record.GivenCount, range.low);
            EXPECT_LE(record.GivenCount, range.high);
        }
    }
    EXPECT_EQ(grids.Distinct(), LevelCount * Count);
}

} // namespace
