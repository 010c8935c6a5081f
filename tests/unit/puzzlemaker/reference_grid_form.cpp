// SPDX-License-Identifier: GPL-3.0-or-later
// The canonical form as puzzlemaker/grid_form.cpp found it before its
// row-by-row search, kept as the reference the tests hold the quick one to.
// The search fixes the transpose, the row that goes on top (9 choices) and
// the arrangement of the columns (6 stack orders times 6 orders within each
// of the three stacks): those decide the relabelling, and then the least
// order of the remaining rows follows directly, since the rows of a band may
// be sorted and the two lower bands ordered by their least rows. An
// arrangement is dropped as soon as both candidates for the second row are
// above the best one found.
#include "tests/unit/puzzlemaker/reference_grid_form.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint8_t Orders3[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
constexpr int ColumnArrangements = 6 * 6 * 6 * 6;

// Column arrangements: position k of the disguise shows column order[k],
// and column c stands at position place[c].
struct ColumnTable {
    uint8_t order[ColumnArrangements][9];
    uint8_t place[ColumnArrangements][9];
};

constexpr ColumnTable MakeColumnTable()
{
    ColumnTable table{};
    int index = 0;
    for (const auto& stacks : Orders3)
        for (const auto& first : Orders3)
            for (const auto& second : Orders3)
                for (const auto& third : Orders3) {
                    const uint8_t* within[3] = {first, second, third};
                    for (int k = 0; k < 9; ++k) {
                        table.order[index][k] = uint8_t(stacks[k / 3] * 3 + within[k / 3][k % 3]);
                        table.place[index][table.order[index][k]] = uint8_t(k);
                    }
                    ++index;
                }
    return table;
}

constexpr ColumnTable Columns = MakeColumnTable();

constexpr uint64_t FirstRow = 0x123456789ull;

// One orientation of the grid, rows of digits.
using Rows = uint8_t[9][9];

uint64_t Pack(const uint8_t row[9], const uint8_t order[9], const uint8_t relabel[10])
{
    uint64_t packed = 0;
    for (int k = 0; k < 9; ++k)
        packed = packed << 4 | relabel[row[order[k]]];
    return packed;
}

void Sort3(uint64_t& a, uint64_t& b, uint64_t& c)
{
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    if (a > b)
        std::swap(a, b);
}

// The least disguise of one orientation, against the best so far.
void Search(const Rows& rows, GridForm& best)
{
    for (int top = 0; top < 9; ++top) {
        const int band = top / 3;
        const int mate1 = band * 3 + (top % 3 + 1) % 3, mate2 = band * 3 + (top % 3 + 2) % 3;
        // Where each digit stands in the top row: with the columns arranged,
        // a digit's label is one more than the place its column takes.
        uint8_t column[10] = {};
        for (int col = 0; col < 9; ++col)
            column[rows[top][col]] = uint8_t(col);
        for (int index = 0; index < ColumnArrangements; ++index) {
            const uint8_t* order = Columns.order[index];
            const uint8_t* place = Columns.place[index];
            // The two other rows of the top band, digit by digit, given up
            // as soon as both are above the best second row.
            uint64_t first = 0, second = 0;
            bool above = false;
            for (int k = 0; k < 9 && !above; ++k) {
                first = first << 4 | uint64_t(place[column[rows[mate1][order[k]]]] + 1);
                second = second << 4 | uint64_t(place[column[rows[mate2][order[k]]]] + 1);
                const uint64_t bestPrefix = best.rows[1] >> (4 * (8 - k));
                above = first > bestPrefix && second > bestPrefix;
            }
            if (above)
                continue;
            if (first > second)
                std::swap(first, second);
            uint8_t relabel[10] = {};
            for (int k = 0; k < 9; ++k)
                relabel[rows[top][order[k]]] = uint8_t(k + 1);
            GridForm form;
            form.rows[0] = FirstRow;
            form.rows[1] = first;
            form.rows[2] = second;
            uint64_t lower[2][3];
            int filled = 0;
            for (int other = 0; other < 3; ++other) {
                if (other == band)
                    continue;
                uint64_t* packed = lower[filled++];
                for (int r = 0; r < 3; ++r)
                    packed[r] = Pack(rows[other * 3 + r], order, relabel);
                Sort3(packed[0], packed[1], packed[2]);
            }
            const int firstBand = lower[0][0] < lower[1][0] ? 0 : 1;
            for (int r = 0; r < 3; ++r) {
                form.rows[size_t(3 + r)] = lower[firstBand][r];
                form.rows[size_t(6 + r)] = lower[1 - firstBand][r];
            }
            if (form < best)
                best = form;
        }
    }
}

} // namespace

GridForm ReferenceCanonicalGridForm(const uint8_t grid[81])
{
    GridForm best;
    best.rows.fill(~0ull);
    Rows straight, turned;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            straight[row][col] = grid[row * 9 + col];
            turned[col][row] = grid[row * 9 + col];
        }
    Search(straight, best);
    Search(turned, best);
    return best;
}
