// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>
#include <string>

#include "core/random.h"
#include "tests/unit/solver/solver_fixture.h"

namespace {

class GridFiller : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildBoardTables(); }
    void SetUp() override { ClearMasks(); }

    static void ClearMasks()
    {
        for (int i = 0; i < 9; ++i)
            FillRowDigits[i] = FillColDigits[i] = FillBoxDigits[i] = DigitSet{};
    }
    // Sets the three tables of used digits to describe exactly cells 0..pos-1 of grid.
    static void MasksFor(const uint8_t grid[81], int pos)
    {
        ClearMasks();
        for (int cell = 0; cell < pos; ++cell) {
            FillRowDigits[CellRow[cell]].Add(grid[cell]);
            FillColDigits[CellCol[cell]].Add(grid[cell]);
            FillBoxDigits[CellBox[cell]].Add(grid[cell]);
        }
    }
    static std::array<DigitSet, 27> Masks()
    {
        std::array<DigitSet, 27> masks{};
        for (int i = 0; i < 9; ++i) {
            masks[i] = FillRowDigits[i];
            masks[9 + i] = FillColDigits[i];
            masks[18 + i] = FillBoxDigits[i];
        }
        return masks;
    }
};

bool IsCompleteAndValid(const uint8_t grid[81])
{
    for (int unit = 0; unit < 27; ++unit) {
        DigitSet seen{};
        for (const uint8_t cell : UnitCells[unit])
            seen.Add(grid[cell]);
        if (seen != DigitSet::All())
            return false;
    }
    return true;
}

TEST_F(GridFiller, FillsValidGridsThatDifferBySeed)
{
    std::set<std::string> grids;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        ClearMasks();
        uint8_t grid[81] = {};
        ASSERT_EQ(FillGrid(grid, 0), 1);
        EXPECT_TRUE(IsCompleteAndValid(grid)) << seed;
        for (const DigitSet used : Masks())
            EXPECT_EQ(used, DigitSet::All());
        grids.insert(std::string(grid, grid + 81));
    }
    EXPECT_EQ(grids.size(), 20u);

    // The same seed gives the same grid.
    uint8_t again[81] = {};
    SeedRandom(7);
    ClearMasks();
    ASSERT_EQ(FillGrid(again, 0), 1);
    uint8_t first[81] = {};
    SeedRandom(7);
    ClearMasks();
    ASSERT_EQ(FillGrid(first, 0), 1);
    EXPECT_EQ(std::string(again, again + 81), std::string(first, first + 81));
}

TEST_F(GridFiller, EveryDigitIsEquallyLikelyInTheFirstCell)
{
    int counts[10] = {};
    SeedRandom(2024);
    for (int run = 0; run < 900; ++run) {
        ClearMasks();
        uint8_t grid[81] = {};
        ASSERT_EQ(FillGrid(grid, 0), 1);
        ++counts[grid[0]];
    }
    for (int d = 1; d <= 9; ++d) // 100 expected; 40 and 160 lie beyond six standard deviations
        EXPECT_TRUE(counts[d] > 40 && counts[d] < 160) << d << ": " << counts[d];
}

TEST_F(GridFiller, PositionEightyOneIsAlreadyComplete)
{
    uint8_t grid[81];
    for (int cell = 0; cell < 81; ++cell)
        grid[cell] = uint8_t(cell % 9 + 1); // not even valid: nothing is looked at
    const auto masks = Masks();
    EXPECT_EQ(FillGrid(grid, 81), 1);
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(grid[cell], cell % 9 + 1);
    EXPECT_EQ(Masks(), masks);
}

TEST_F(GridFiller, ADeadEndRollsBackToTheStateOnEntry)
{
    // Row 0 is 1-9 and row 1 starts 4 5 6 1 2: the row still needs 3, 7, 8
    // and 9, but box 2 already holds 7, 8 and 9, so its three cells can share
    // only the 3. Cell 14 has candidates; every try fails a few cells later.
    const uint8_t prefix[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5, 6, 1, 2};
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        uint8_t grid[81] = {};
        std::copy(std::begin(prefix), std::end(prefix), grid);
        MasksFor(grid, 14);
        const auto masks = Masks();
        EXPECT_EQ(FillGrid(grid, 14), 0);
        EXPECT_EQ(Masks(), masks);
        EXPECT_TRUE(std::equal(std::begin(prefix), std::end(prefix), grid));
        EXPECT_TRUE(std::all_of(grid + 14, grid + 81, [](uint8_t d) { return d == 0; }));
    }
}

TEST_F(GridFiller, NoDigitLeftReturnsAtOnce)
{
    // Cell 0 with every digit taken by its row: nothing changes, no draw is made.
    FillRowDigits[0] = DigitSet::All();
    uint8_t grid[81] = {};
    SeedRandom(5);
    const uint64_t next = RandomEngine(Random())();
    SeedRandom(5);
    const auto masks = Masks();
    EXPECT_EQ(FillGrid(grid, 0), 0);
    EXPECT_EQ(Masks(), masks);
    EXPECT_TRUE(std::all_of(grid, grid + 81, [](uint8_t d) { return d == 0; }));
    EXPECT_EQ(Random()(), next);
}

} // namespace
