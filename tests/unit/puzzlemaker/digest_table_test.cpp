// SPDX-License-Identifier: GPL-3.0-or-later
// The table by digest keeps one value a digest through its growth, into
// huge pages too, whatever the digest: the all-zero one, and digests that
// share their low bits.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "puzzlemaker/digest_table.h"

namespace {

TEST(DigestTable, KeepsOneValueADigestAsAMapDoes)
{
    std::mt19937_64 random(3);
    std::vector<PuzzleDigest> pool = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 3000; ++i)
        pool.push_back({random(), random()});
    // Digests that differ only in their high bits land on one slot.
    for (uint64_t high = 1; high <= 40; ++high)
        pool.push_back({high, 0x1234});
    DigestTable<int64_t> table;
    std::map<std::pair<uint64_t, uint64_t>, int64_t> expected;
    for (int i = 0; i < 20000; ++i) {
        const PuzzleDigest key = pool[random() % pool.size()];
        int64_t& want = expected[{key.high, key.low}];
        const auto found = table.Insert(key);
        ASSERT_EQ(found.fresh, want == 0) << i;
        ASSERT_EQ(found.value, want) << i;
        found.value = ++want;
    }
    // Enough keys more that the table is mapped in huge pages.
    for (int i = 0; i < 150000; ++i) {
        const PuzzleDigest key = {random(), random()};
        const auto found = table.Insert(key);
        ASSERT_TRUE(found.fresh) << i;
        found.value = expected[{key.high, key.low}] = i + 1;
    }
    EXPECT_EQ(table.Size(), expected.size());
    for (const auto& [key, count] : expected) {
        const auto found = table.Insert({key.first, key.second});
        EXPECT_FALSE(found.fresh);
        EXPECT_EQ(found.value, count);
    }
}

} // namespace
