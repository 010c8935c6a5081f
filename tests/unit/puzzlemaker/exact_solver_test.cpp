// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solution counter: counts, limits, clashes, and the "another
// solution avoiding this digit" test the puzzle maker removes clues with.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "puzzlemaker/puzzlemaker.h"
#include "tests/unit/puzzlemaker/grid_text.h"

namespace {

std::string WithoutClue(std::string givens, int cell)
{
    givens[size_t(cell)] = '0';
    return givens;
}

// A 17-clue puzzle and its one solution.
const std::string Puzzle17 = "000000000000000001000002030000003020001040000005000060030000004070080009620007000";
const std::string Solution17 = "953168742862734951417952836746893125281645397395271468138529674574386219629417583";

TEST(ExactSolver, CountsUpToTheLimit)
{
    struct Case {
        const char* name;
        std::string givens;
        int limit;
        int expected;
    };
    const Case cases[] = {
        {"unique", Puzzle17, 2, 1},
        {"empty grid, limit 2", "", 2, 2},
        {"empty grid, limit 1", "", 1, 1},
        {"limit 0 counts nothing", Puzzle17, 0, 0},
        {"one clue fewer: several", WithoutClue(Puzzle17, 17), 2, 2},
        {"two 1s in a row", "11", 2, 0},
        {"two 1s in a box", "1000000000" "1", 2, 0},
        // Row 0 holds 1-8, so its last cell must be 9, which column 8 holds.
        {"no solution without a clash", "123456780" "000000009", 2, 0},
        {"the whole solution", Solution17, 2, 1},
    };
    for (const Case& c : cases) {
        const Grid grid = Parse(c.givens);
        EXPECT_EQ(CountSolutions(grid.data(), c.limit), c.expected) << c.name;
    }
}

TEST(ExactSolver, GivesTheSolutionAndRefusesDigitsAboveNine)
{
    Grid grid = Parse(Puzzle17);
    Grid solution{};
    ASSERT_EQ(CountSolutions(grid.data(), 2, solution.data()), 1);
    EXPECT_EQ(solution, Parse(Solution17));
    grid[0] = 10;
    EXPECT_EQ(CountSolutions(grid.data(), 2), 0);
}

TEST(ExactSolver, FindsAnotherSolutionOnlyWhenAClueIsMissing)
{
    const Grid solution = Parse(Solution17);
    Grid grid = Parse(Puzzle17);
    const int clue = 17; // cell 17 holds the 1 of row 1
    ASSERT_EQ(grid[clue], 1);
    // Every clue of a 17-clue puzzle is needed: without it, other solutions.
    for (bool hinted : {false, true}) {
        Grid without = grid;
        without[clue] = 0;
        EXPECT_TRUE(HasSolutionAvoiding(without.data(), clue, 1, hinted ? solution.data() : nullptr));
    }
    // With every clue present, the empty cells hold their digits only.
    for (int cell : {0, 41, 80})
        EXPECT_FALSE(HasSolutionAvoiding(grid.data(), cell, solution[cell], solution.data())) << cell;
}

TEST(ExactSolver, AgreesWithTheKnownSolutionsOfASample)
{
    std::ifstream in(std::string(NUMORRA_SOURCE_DIR) + "/tests/data/solver_sample.txt");
    ASSERT_TRUE(in) << "tests/data/solver_sample.txt";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.size() < 163 || line[0] == '#')
            continue;
        const Grid givens = Parse(line.substr(0, 81));
        Grid solution{};
        ASSERT_EQ(CountSolutions(givens.data(), 2, solution.data()), 1) << line;
        EXPECT_EQ(solution, Parse(line.substr(82, 81))) << line;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

} // namespace
