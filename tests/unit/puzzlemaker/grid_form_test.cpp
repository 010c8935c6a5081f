// SPDX-License-Identifier: GPL-3.0-or-later
// The canonical form of a solution grid: every disguise of a grid gets the
// grid's one form, and grids that are not one another in disguise get
// different ones; the quick search finds the form the plain one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "counter/counter.h"
#include "puzzlemaker/grid_form.h"
#include "puzzlemaker/puzzlemaker.h"
#include "tests/unit/puzzlemaker/reference_grid_form.h"
#include "tests/support/grid_text.h"

namespace {

// Solution grids of different make: a patterned one, two of public puzzles.
const std::string Grids[] = {
    "123456789456789123789123456234567891567891234891234567345678912678912345912345678",
    "953168742862734951417952836746893125281645397395271468138529674574386219629417583",
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179",
};

enum Move { Relabel, RowsInBand, Bands, ColumnsInStack, Stacks, Transpose, Every };
const char* const MoveNames[] = {"relabel", "rows in a band", "bands", "columns in a stack", "stacks", "transpose",
                                 "every move"};

std::array<int, 3> Order3(std::mt19937& random)
{
    std::array<int, 3> order = {0, 1, 2};
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

// The grid with one kind of move (or all of them) applied at random.
Grid Disguise(const Grid& grid, Move move, std::mt19937& random)
{
    auto wants = [&](Move kind) { return move == kind || move == Every; };
    std::array<int, 9> rows, cols;
    const std::array<int, 3> bands = wants(Bands) ? Order3(random) : std::array<int, 3>{0, 1, 2};
    const std::array<int, 3> stacks = wants(Stacks) ? Order3(random) : std::array<int, 3>{0, 1, 2};
    for (int b = 0; b < 3; ++b) {
        const std::array<int, 3> inBand = wants(RowsInBand) ? Order3(random) : std::array<int, 3>{0, 1, 2};
        const std::array<int, 3> inStack = wants(ColumnsInStack) ? Order3(random) : std::array<int, 3>{0, 1, 2};
        for (int k = 0; k < 3; ++k) {
            rows[size_t(b * 3 + k)] = bands[size_t(b)] * 3 + inBand[size_t(k)];
            cols[size_t(b * 3 + k)] = stacks[size_t(b)] * 3 + inStack[size_t(k)];
        }
    }
    std::array<uint8_t, 10> digits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    if (wants(Relabel))
        std::shuffle(digits.begin() + 1, digits.end(), random);
    const bool transpose = wants(Transpose) && (move == Transpose || random() % 2);
    Grid out{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const uint8_t digit = digits[grid[size_t(rows[size_t(r)] * 9 + cols[size_t(c)])]];
            out[size_t(transpose ? c * 9 + r : r * 9 + c)] = digit;
        }
    return out;
}

bool IsValidGrid(const Grid& grid)
{
    for (int unit = 0; unit < 27; ++unit) {
        unsigned seen = 0;
        for (int k = 0; k < 9; ++k) {
            const int cell = unit < 9    ? unit * 9 + k
                             : unit < 18 ? k * 9 + unit - 9
                                         : ((unit - 18) / 3 * 3 + k / 3) * 9 + (unit - 18) % 3 * 3 + k % 3;
            seen |= 1u << grid[size_t(cell)];
        }
        if (seen != 0x3FE)
            return false;
    }
    return true;
}

// Every swappable rectangle of the grid: two rows, two columns, two boxes,
// whose corners hold two digits crosswise. Swapping them gives another grid.
std::vector<Grid> RectangleSwaps(const Grid& grid)
{
    std::vector<Grid> swapped;
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < 9; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    const size_t a = size_t(r1 * 9 + c1), b = size_t(r1 * 9 + c2), c = size_t(r2 * 9 + c1),
                                 d = size_t(r2 * 9 + c2);
                    const bool twoBoxes = (r1 / 3 == r2 / 3) != (c1 / 3 == c2 / 3);
                    if (!twoBoxes || grid[a] != grid[d] || grid[b] != grid[c])
                        continue;
                    Grid other = grid;
                    std::swap(other[a], other[b]);
                    std::swap(other[c], other[d]);
                    swapped.push_back(other);
                }
    return swapped;
}

TEST(GridForm, EveryDisguiseOfAGridHasItsForm)
{
    std::mt19937 random(7);
    for (const std::string& text : Grids) {
        const Grid grid = Parse(text);
        ASSERT_TRUE(IsValidGrid(grid)) << text;
        const GridForm form = CanonicalGridForm(grid.data());
        // The form is itself a disguise of the grid, and its own form.
        const Grid cells = form.Cells();
        EXPECT_TRUE(IsValidGrid(cells)) << text;
        EXPECT_EQ(CanonicalGridForm(cells.data()), form) << text;
        for (int move = Relabel; move <= Every; ++move)
            for (int round = 0; round < 6; ++round) {
                const Grid disguised = Disguise(grid, Move(move), random);
                EXPECT_EQ(CanonicalGridForm(disguised.data()), form) << text << ", " << MoveNames[move];
            }
    }
}

TEST(GridForm, OnlyAFullValidGridIsASolutionGrid)
{
    const Grid grid = Parse(Grids[1]);
    EXPECT_TRUE(IsSolutionGrid(grid.data()));
    struct Case {
        const char* what;
        int cell;
        uint8_t value;
    };
    // 0x19 has the low bits of 9 and 0x11 those of 1, the digits the cells hold.
    const Case cases[] = {{"an empty cell", 0, 0}, {"a digit twice in a row", 0, 8},
                          {"a byte beyond 9 with a digit's low bits", 0, 0x19},
                          {"another such byte", 40, uint8_t(0x10 | grid[40])}};
    for (const Case& c : cases) {
        Grid changed = grid;
        changed[c.cell] = c.value;
        EXPECT_FALSE(IsSolutionGrid(changed.data())) << c.what;
    }
}

TEST(GridForm, GridsOneRectangleApartDiffer)
{
    int compared = 0;
    for (const std::string& text : Grids) {
        const Grid grid = Parse(text);
        const GridForm form = CanonicalGridForm(grid.data());
        for (const Grid& other : RectangleSwaps(grid)) {
            ASSERT_TRUE(IsValidGrid(other));
            EXPECT_NE(CanonicalGridForm(other.data()), form) << text;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0) << "the table holds no swappable rectangle";
}

// A random solution grid: the three boxes on the diagonal filled at random,
// the rest completed by the exact counter.
Grid RandomGrid(std::mt19937& random)
{
    for (;;) {
        Grid givens{};
        for (int box = 0; box < 3; ++box) {
            std::array<uint8_t, 9> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
            std::shuffle(digits.begin(), digits.end(), random);
            for (int k = 0; k < 9; ++k)
                givens[size_t((box * 3 + k / 3) * 9 + box * 3 + k % 3)] = digits[size_t(k)];
        }
        Grid grid{};
        if (CountSolutions(givens.data(), 1, grid.data()) == 1)
            return grid;
    }
}

TEST(GridForm, IsTheFormThePlainSearchFinds)
{
    std::mt19937 random(11);
    std::vector<Grid> grids;
    for (const std::string& text : Grids)
        grids.push_back(Parse(text));
    for (int i = 0; i < 150; ++i)
        grids.push_back(RandomGrid(random));
    for (const Grid& grid : grids) {
        ASSERT_TRUE(IsValidGrid(grid));
        const GridForm form = ReferenceCanonicalGridForm(grid.data());
        EXPECT_EQ(CanonicalGridForm(grid.data()), form);
        for (int round = 0; round < 2; ++round) {
            const Grid disguised = Disguise(grid, Every, random);
            EXPECT_EQ(CanonicalGridForm(disguised.data()), form);
        }
    }
}

} // namespace
