// SPDX-License-Identifier: GPL-3.0-or-later
// The words of --level: a level by its English name, its file name, its
// file's Dutch word or its number; a list of them sorted, each level once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/level_option.h"

namespace {

TEST(LevelOption, ParseLevelTakesEveryNameOfALevel)
{
    EXPECT_EQ(ParseLevel("easy"), 1);
    EXPECT_EQ(ParseLevel("Medium"), 2);
    EXPECT_EQ(ParseLevel("moeilijk"), 3);
    EXPECT_EQ(ParseLevel("4"), 4);
    EXPECT_EQ(ParseLevel("expert.nmp"), 4);
    EXPECT_EQ(ParseLevel("5"), 0);
    EXPECT_EQ(ParseLevel(""), 0);
}

TEST(LevelOption, ParseLevelListSortsMergesAndNamesTheUnknown)
{
    std::vector<int> levels;
    std::string unknown;
    EXPECT_TRUE(ParseLevelList({"expert", "1", "makkelijk"}, levels, unknown));
    EXPECT_EQ(levels, (std::vector<int>{1, 4}));
    EXPECT_TRUE(ParseLevelList({}, levels, unknown));
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(ParseLevelList({"hard", "impossible"}, levels, unknown));
    EXPECT_EQ(unknown, "impossible");
}

} // namespace
