// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solution counter: counts, limits, clashes, and the "another
// solution avoiding this digit" test the puzzle maker removes clues with;
// the band counter held to the plain reference counter's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "counter/counter.h"
#include "counter/counter_builds.h"
#include "counter/reference_counter.h"
#include "tests/support/grid_text.h"

namespace {

std::string Text(const Grid& grid)
{
    std::string text;
    for (const uint8_t digit : grid)
        text += char('0' + digit);
    return text;
}

std::string WithoutClue(std::string givens, int cell)
{
    givens[size_t(cell)] = '0';
    return givens;
}

// A 17-clue puzzle and its one solution.
const std::string Puzzle17 = "000000000000000001000002030000003020001040000005000060030000004070080009620007000";
const std::string Solution17 = "953168742862734951417952836746893125281645397395271468138529674574386219629417583";

// The solution with the four cells of a rectangle emptied whose corners hold
// two digits crosswise, in two rows of a band and two boxes: the digits may
// swap, so exactly two solutions.
std::string WithSwappableRectangle()
{
    const Grid s = Parse(Solution17);
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < r1 / 3 * 3 + 3; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = (c1 / 3 + 1) * 3; c2 < 9; ++c2)
                    if (s[size_t(r1 * 9 + c1)] == s[size_t(r2 * 9 + c2)] &&
                        s[size_t(r1 * 9 + c2)] == s[size_t(r2 * 9 + c1)]) {
                        std::string text = Solution17;
                        for (int cell : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2})
                            text[size_t(cell)] = '0';
                        return text;
                    }
    return "";
}

TEST(ExactSolver, CountsUpToTheLimit)
{
    struct Case {
        const char* name;
        std::string givens;
        int limit;
        int expected;
    };
    const std::string rectangle = WithSwappableRectangle();
    ASSERT_FALSE(rectangle.empty());
    const Case cases[] = {
        {"unique", Puzzle17, 2, 1},
        {"empty grid, limit 2", "", 2, 2},
        {"empty grid, limit 1", "", 1, 1},
        {"empty grid, limit 500", "", 500, 500},
        {"limit 0 counts nothing", Puzzle17, 0, 0},
        {"one clue fewer: several", WithoutClue(Puzzle17, 17), 2, 2},
        {"a swappable rectangle: two", rectangle, 5, 2},
        {"two 1s in a row", "11", 2, 0},
        {"two 1s in a box", "1000000000" "1", 2, 0},
        {"two 1s in a column", "1000000000000000001", 2, 0},
        {"two 1s in a column, bands apart", std::string(27, '0') + "1" + std::string(26, '0') + "1", 2, 0},
        // Row 0 holds 1-8, so its last cell must be 9, which column 8 holds.
        {"no solution without a clash", "123456780" "000000009", 2, 0},
        {"the whole solution", Solution17, 2, 1},
    };
    for (const Case& c : cases) {
        const Grid grid = Parse(c.givens);
        EXPECT_EQ(CountSolutions(grid.data(), c.limit), c.expected) << c.name;
        EXPECT_EQ(ReferenceCountSolutions(grid.data(), c.limit), c.expected) << c.name;
        for (CounterPath path : CounterPathsHere())
            EXPECT_EQ(CountSolutionsOn(path, grid.data(), c.limit), c.expected) << c.name << CounterPathName(path);
    }
}

TEST(ExactSolver, GivesTheSolutionAndRefusesDigitsAboveNine)
{
    Grid grid = Parse(Puzzle17);
    Grid solution{};
    ASSERT_EQ(CountSolutions(grid.data(), 2, solution.data()), 1);
    EXPECT_EQ(solution, Parse(Solution17));
    for (const uint8_t value : {10, 15, 200}) {
        grid[40] = value;
        EXPECT_EQ(CountSolutions(grid.data(), 2), 0) << int(value);
        EXPECT_FALSE(HasSolutionAvoidingPair(grid.data(), 0, 0, solution.data())) << int(value);
    }
}

TEST(ExactSolver, FindsAnotherSolutionOnlyWhenAClueIsMissing)
{
    const Grid solution = Parse(Solution17);
    Grid grid = Parse(Puzzle17);
    const int clue = 17; // cell 17 holds the 1 of row 1
    ASSERT_EQ(grid[clue], 1);
    // Every clue of a 17-clue puzzle is needed: without it, other solutions,
    // whichever cell the pair's other one is.
    Grid without = grid;
    without[clue] = 0;
    for (int other : {clue, 0, 80}) {
        Grid found{};
        EXPECT_TRUE(HasSolutionAvoidingPair(without.data(), clue, other, solution.data(), found.data())) << other;
        EXPECT_NE(found, solution);
    }
    // With every clue present, the empty cells hold their digits only.
    for (int cell : {0, 41, 80})
        EXPECT_FALSE(HasSolutionAvoidingPair(grid.data(), cell, 80 - cell, solution.data())) << cell;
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

// Every puzzle of both sample files (17-clue, top1465, the forum's hardest,
// several solutions).
std::vector<Grid> SamplePuzzles()
{
    std::vector<Grid> puzzles;
    for (const char* name : {"/tests/data/solver_sample.txt", "/tests/data/counter_sample.txt"}) {
        const std::vector<Grid> read = ReadGrids(std::string(NUMORRA_SOURCE_DIR) + name);
        puzzles.insert(puzzles.end(), read.begin(), read.end());
    }
    return puzzles;
}

// A sample puzzle with the reference counter's count up to 20 (puzzles with
// several solutions counted a good way), and, for a puzzle with one
// solution, that solution and the puzzle with an empty cell given a digit
// other than its own that no clue in its row, column or box holds: no
// solution left, as the reference agrees.
struct Counted {
    Grid puzzle;
    int count;
    Grid solution;
    Grid wrong;
};

const std::vector<Counted>& CountedSamples()
{
    static const std::vector<Counted> counted = [] {
        std::vector<Counted> all;
        for (const Grid& puzzle : SamplePuzzles()) {
            Counted c{puzzle, ReferenceCountSolutions(puzzle.data(), 20), {}, {}};
            if (c.count == 1) {
                ReferenceCountSolutions(puzzle.data(), 2, c.solution.data());
                for (int cell = 0; cell < 81 && c.wrong == Grid{}; ++cell) {
                    if (puzzle[size_t(cell)])
                        continue;
                    unsigned seen = 1u << c.solution[size_t(cell)];
                    for (int other = 0; other < 81; ++other)
                        if (other / 9 == cell / 9 || other % 9 == cell % 9 ||
                            (other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3))
                            seen |= 1u << puzzle[size_t(other)];
                    if ((seen & 0x3FE) == 0x3FE)
                        continue;
                    c.wrong = puzzle;
                    c.wrong[size_t(cell)] = uint8_t(std::countr_zero(~seen & 0x3FE));
                    EXPECT_EQ(ReferenceCountSolutions(c.wrong.data(), 2), 0) << Text(c.wrong);
                }
            }
            all.push_back(c);
        }
        return all;
    }();
    return counted;
}

// Each build of the counter (portable, AVX2, AVX-512); one this processor
// cannot run is skipped.
class ExactSolverBuild : public testing::TestWithParam<CounterPath> {};

// A build this processor cannot run is skipped, saying so.
bool Skipped(CounterPath path)
{
    for (CounterPath here : CounterPathsHere())
        if (here == path)
            return false;
    return true;
}

TEST_P(ExactSolverBuild, CountsAsTheReferenceDoesOnSamplePuzzles)
{
    const CounterPath path = GetParam();
    if (Skipped(path)) {
        GTEST_SKIP() << "this processor cannot run the " << CounterPathName(path) << " build: not tested";
    }
    ASSERT_GT(CountedSamples().size(), 500u);
    int several = 0, none = 0;
    for (const Counted& c : CountedSamples()) {
        ASSERT_EQ(CountSolutionsOn(path, c.puzzle.data(), 20), c.count) << Text(c.puzzle);
        several += c.count > 1;
        if (c.count != 1)
            continue;
        Grid solution{};
        ASSERT_EQ(CountSolutionsOn(path, c.puzzle.data(), 2, solution.data()), 1);
        EXPECT_EQ(solution, c.solution) << Text(c.puzzle);
        if (c.wrong != Grid{}) {
            EXPECT_EQ(CountSolutionsOn(path, c.wrong.data(), 2), 0) << Text(c.wrong);
            ++none;
        }
    }
    EXPECT_GT(several, 150);
    EXPECT_GT(none, 350);
}

// Grids with exactly two solutions, as the puzzle maker meets them: the
// solutions of sample puzzles emptied cell by cell in a random order, each
// clue put back where the reference counter finds more than one solution
// without it; the grids without it where it finds two and no third.
const std::vector<Grid>& TwoSolutionGrids()
{
    static const std::vector<Grid> grids = [] {
        std::vector<Grid> two;
        std::mt19937 random(41);
        int solutions = 0;
        for (const Counted& c : CountedSamples()) {
            if (c.count != 1 || solutions++ % 8 != 0)
                continue;
            std::array<int, 81> order;
            for (int cell = 0; cell < 81; ++cell)
                order[size_t(cell)] = cell;
            std::shuffle(order.begin(), order.end(), random);
            Grid grid = c.solution;
            for (int cell : order) {
                grid[size_t(cell)] = 0;
                const int count = ReferenceCountSolutions(grid.data(), 3);
                if (count == 2)
                    two.push_back(grid);
                if (count > 1)
                    grid[size_t(cell)] = c.solution[size_t(cell)];
            }
        }
        return two;
    }();
    return grids;
}

// At limit 2 the search must finish the tree after its first solution and
// find the second, which on these grids is the last there is.
TEST_P(ExactSolverBuild, CountsBothSolutionsOfGridsWithTwo)
{
    const CounterPath path = GetParam();
    if (Skipped(path)) {
        GTEST_SKIP() << "this processor cannot run the " << CounterPathName(path) << " build: not tested";
    }
    ASSERT_GT(TwoSolutionGrids().size(), 150u);
    for (const Grid& grid : TwoSolutionGrids()) {
        Grid first{};
        ASSERT_EQ(CountSolutionsOn(path, grid.data(), 2, first.data()), 2) << Text(grid);
        ASSERT_EQ(CountSolutionsOn(path, grid.data(), 3), 2) << Text(grid);
        // The first of the two is a solution: it keeps the givens and is
        // whole and sound.
        for (size_t k = 0; k < 81; ++k)
            ASSERT_TRUE(grid[k] == 0 || grid[k] == first[k]) << Text(grid);
        ASSERT_EQ(ReferenceCountSolutions(first.data(), 2), 1) << Text(first);
    }
}

// As the puzzle maker asks: a full solution thinned at random, then each
// remaining clue tested for whether the solution stays unique without it.
TEST_P(ExactSolverBuild, FindsAnotherSolutionAsTheReferenceDoes)
{
    const CounterPath path = GetParam();
    if (Skipped(path)) {
        GTEST_SKIP() << "this processor cannot run the " << CounterPathName(path) << " build: not tested";
    }
    std::mt19937 random(23);
    const std::vector<Grid> puzzles = SamplePuzzles();
    int tested = 0, another = 0, pairsWithAnother = 0;
    for (size_t index = 0; index < puzzles.size(); index += 9) {
        Grid solution{};
        if (CountSolutions(puzzles[index].data(), 2, solution.data()) != 1)
            continue;
        Grid givens = solution;
        ThinAtRandom(givens, random);
        for (int cell = 0; cell < 81; cell += 1 + int(random() % 4)) {
            Grid without = givens;
            without[size_t(cell)] = 0;
            // The question of one clue: a pair of the cell with itself.
            const uint8_t* likely = random() % 2 ? solution.data() : nullptr;
            const bool found = HasSolutionAvoidingPairOn(path, without.data(), cell, cell, solution.data());
            ASSERT_EQ(found, ReferenceHasSolutionAvoiding(without.data(), cell, solution[size_t(cell)], likely))
                << Text(without) << " cell " << cell;
            ++tested;
            another += found;
            // The pair question: the cell and its partner under the central
            // symmetry emptied, a solution differing in either.
            const int partner = 80 - cell;
            without[size_t(partner)] = 0;
            const bool either = ReferenceHasSolutionAvoidingPair(without.data(), cell, partner, solution.data());
            Grid second{};
            ASSERT_EQ(HasSolutionAvoidingPairOn(path, without.data(), cell, partner, solution.data(), second.data()),
                      either)
                << Text(without) << " cells " << cell << ", " << partner;
            if (either) {
                // The maker keeps what is found: a whole grid, keeping the
                // givens, differing in one of the two cells.
                EXPECT_EQ(CountSolutions(second.data(), 2), 1) << Text(second);
                for (size_t k = 0; k < 81; ++k)
                    ASSERT_TRUE(without[k] == 0 || without[k] == second[k]) << Text(second);
                EXPECT_TRUE(second[size_t(cell)] != solution[size_t(cell)] ||
                            second[size_t(partner)] != solution[size_t(partner)]);
            }
            pairsWithAnother += either;
        }
    }
    EXPECT_GT(tested, 1000);
    EXPECT_GT(another, 100);
    EXPECT_LT(another, tested - 100);
    EXPECT_GT(pairsWithAnother, another);
    EXPECT_LT(pairsWithAnother, tested - 100);
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, ExactSolverBuild,
                         testing::Values(CounterPath::Portable, CounterPath::Avx2, CounterPath::Avx512),
                         [](const testing::TestParamInfo<CounterPath>& info) {
                             return std::string(info.param == CounterPath::Portable ? "Portable"
                                                : info.param == CounterPath::Avx2   ? "Avx2"
                                                                                    : "Avx512");
                         });

} // namespace
