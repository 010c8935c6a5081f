// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/board_tables.h"
#include "core/cell_set.h"

namespace {

// Members come in ForEach's visiting order. The checks against ascending vectors therefore need
// ForEach to visit cells in ascending order.
std::vector<int> Members(const CellSet& set)
{
    std::vector<int> members;
    set.ForEach([&](int cell) { members.push_back(cell); });
    return members;
}

TEST(CellSets, PeerSetsAgreeWithThePeerList)
{
    BuildBoardTables();
    for (int a = 0; a < 81; ++a)
        EXPECT_EQ(Members(PeerSets[size_t(a)]), std::vector<int>(PeerList[a], PeerList[a] + 20)) << a;
}

// Random sets against a plain list of their members: membership, counts, the
// next member from each cell, set operations, and the sets read from grids.
TEST(CellSets, AgreeWithAPlainListOfMembers)
{
    // The fixed seed gives every run the same 300 random rounds.
    std::mt19937 random(81);
    for (int round = 0; round < 300; ++round) {
        uint8_t grid[81], other[81];
        CellSet set{}, odd{};
        std::vector<bool> in(81), inOdd(81);
        for (int cell = 0; cell < 81; ++cell) {
            // About a third of the cells stay 0. Where other is redrawn it may draw the same digit
            // again, so Differing has to compare values rather than report every redrawn cell.
            grid[cell] = uint8_t(random() % 3 == 0 ? 0 : 1 + random() % 9);
            other[cell] = random() % 4 == 0 ? uint8_t(random() % 10) : grid[cell];
            in[size_t(cell)] = grid[cell] != 0;
            // AddIf with a false flag must leave the cell out, since NonZero(grid) is expected to
            // equal set. odd holds the 40 odd cells from 1 to 79.
            set.AddIf(cell, grid[cell] != 0);
            inOdd[size_t(cell)] = cell % 2 == 1;
            if (cell % 2)
                odd.Add(cell);
        }
        EXPECT_EQ(CellSet::NonZero(grid), set);
        int count = 0;
        for (int cell = 0; cell < 81; ++cell) {
            count += in[size_t(cell)];
            EXPECT_EQ(set.Has(cell), in[size_t(cell)]) << cell;
            // The reference search starts at the cell itself. It stops at 81 when no member lies
            // at or after it, so FirstFrom must return 81 there too.
            int next = cell;
            while (next < 81 && !in[size_t(next)])
                ++next;
            EXPECT_EQ(set.FirstFrom(cell), next) << cell;
            EXPECT_EQ((set & odd).Has(cell), in[size_t(cell)] && inOdd[size_t(cell)]) << cell;
            EXPECT_EQ((set | odd).Has(cell), in[size_t(cell)] || inOdd[size_t(cell)]) << cell;
            EXPECT_EQ((set - odd).Has(cell), in[size_t(cell)] && !inOdd[size_t(cell)]) << cell;
            EXPECT_EQ(CellSet::Differing(grid, other).Has(cell), grid[cell] != other[cell]) << cell;
        }
        EXPECT_EQ(set.Count(), count);
        EXPECT_EQ(set.Empty(), count == 0);
        // Removing each member from a copy must leave it empty, and FirstFrom then returns 81 even
        // from cell 0.
        CellSet emptied = set;
        set.ForEach([&](int cell) { emptied.Remove(cell); });
        EXPECT_TRUE(emptied.Empty());
        EXPECT_EQ(emptied.FirstFrom(0), 81);
    }
    EXPECT_EQ(Members(CellSet::Of(80)), std::vector<int>{80});
    // A union of single cells lists them in ascending order, whatever order they were combined in.
    EXPECT_EQ(Members(CellSet::Of(63) | CellSet::Of(64) | CellSet::Of(0)), (std::vector<int>{0, 63, 64}));
}

} // namespace
