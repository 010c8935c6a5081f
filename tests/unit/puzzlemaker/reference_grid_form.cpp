// SPDX-License-Identifier: GPL-3.0-or-later
// The canonical form found the plain way, the reference the tests hold the
// quick search of puzzlemaker/grid_form.cpp to. It shares nothing with that
// search: rows are arrays of digits, compared as the standard library
// compares arrays, and the arrangements come from std::next_permutation.
//
// Every disguise is a transpose or not, a row on top, an arrangement of the
// columns and the relabelling that makes the top row read 1 to 9. With
// those fixed, the least disguise sorts the other two rows of the top band,
// sorts the rows of each lower band and puts the band with the lesser first
// row second. An arrangement whose top band is already above the best one's
// goes no further, so that the tests stay quick.
#include "tests/unit/puzzlemaker/reference_grid_form.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace {

using Line = std::array<uint8_t, 9>;
using Band = std::array<Line, 3>;
using Cells = std::array<Line, 9>;

// Every order of the columns that keeps the stacks whole: the stacks in any
// order, the columns of each stack in any order.
std::vector<std::array<int, 9>> StackPreservingOrders()
{
    std::vector<std::array<int, 3>> threes;
    std::array<int, 3> three = {0, 1, 2};
    do
        threes.push_back(three);
    while (std::next_permutation(three.begin(), three.end()));
    std::vector<std::array<int, 9>> orders;
    for (const auto& stacks : threes)
        for (const auto& a : threes)
            for (const auto& b : threes)
                for (const auto& c : threes) {
                    const std::array<int, 3>* within[3] = {&a, &b, &c};
                    std::array<int, 9> order{};
                    for (int place = 0; place < 9; ++place)
                        order[size_t(place)] = stacks[size_t(place / 3)] * 3 + (*within[place / 3])[size_t(place % 3)];
                    orders.push_back(order);
                }
    return orders;
}

// Row `row` of the grid in the given column order, each digit replaced by
// its new label.
Line Arranged(const Cells& grid, int row, const std::array<int, 9>& order, const std::array<uint8_t, 10>& label)
{
    Line line{};
    for (size_t place = 0; place < 9; ++place)
        line[place] = label[grid[size_t(row)][size_t(order[place])]];
    return line;
}

// The least disguise of one orientation of the grid, kept in best when it
// is below it.
void Search(const Cells& grid, Cells& best)
{
    static const std::vector<std::array<int, 9>> orders = StackPreservingOrders();
    for (int top = 0; top < 9; ++top) {
        const int band = top / 3;
        for (const auto& order : orders) {
            std::array<uint8_t, 10> label{};
            for (int place = 0; place < 9; ++place)
                label[grid[size_t(top)][size_t(order[size_t(place)])]] = uint8_t(place + 1);
            std::array<Line, 2> mates;
            int filled = 0;
            for (int row = band * 3; row < band * 3 + 3; ++row)
                if (row != top)
                    mates[size_t(filled++)] = Arranged(grid, row, order, label);
            std::sort(mates.begin(), mates.end());
            if (std::tie(mates[0], mates[1]) > std::tie(best[1], best[2]))
                continue;
            std::array<Band, 2> lower;
            filled = 0;
            for (int other = 0; other < 3; ++other) {
                if (other == band)
                    continue;
                Band& rows = lower[size_t(filled++)];
                for (int r = 0; r < 3; ++r)
                    rows[size_t(r)] = Arranged(grid, other * 3 + r, order, label);
                std::sort(rows.begin(), rows.end());
            }
            // The first rows of the two bands differ, so comparing bands
            // compares their first rows.
            std::sort(lower.begin(), lower.end());
            Cells form;
            form[0] = Arranged(grid, top, order, label);
            form[1] = mates[0];
            form[2] = mates[1];
            for (size_t r = 0; r < 3; ++r) {
                form[3 + r] = lower[0][r];
                form[6 + r] = lower[1][r];
            }
            if (std::lexicographical_compare(form.begin(), form.end(), best.begin(), best.end()))
                best = form;
        }
    }
}

} // namespace

GridForm ReferenceCanonicalGridForm(const uint8_t grid[81])
{
    Cells straight;
    for (size_t cell = 0; cell < 81; ++cell)
        straight[cell / 9][cell % 9] = grid[cell];
    Cells turned; // the columns as rows
    for (size_t row = 0; row < 9; ++row)
        for (size_t col = 0; col < 9; ++col)
            turned[row][col] = straight[col][row];
    Cells best;
    for (Line& line : best)
        line.fill(10); // above any digit
    Search(straight, best);
    Search(turned, best);
    // GridForm keeps a row as its digits four bits each, first cell highest.
    GridForm form;
    for (size_t row = 0; row < 9; ++row)
        for (const uint8_t digit : best[row])
            form.rows[row] = form.rows[row] * 16 + digit;
    return form;
}
