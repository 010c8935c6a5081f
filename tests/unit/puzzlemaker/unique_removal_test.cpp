// SPDX-License-Identifier: GPL-3.0-or-later
// The maker's uniqueness question with its quick answers (naked singles,
// the known grid's swappable rectangles, second solutions seen before),
// asked as the maker asks it: clue pairs taken from full grids in random
// order, each kept out when the answer says the solution stays unique.
// Every answer is held to the plain reference counter's, and where there is
// another solution, the cells said to differ hold one: the known grid's
// digits everywhere else still leave a solution other than the known one.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "counter/counter.h"
#include "counter/reference_counter.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzlemaker/unique_removal.h"

namespace {

// A full grid from the seed: three boxes on the diagonal shuffled, the rest
// completed by the counter.
std::array<uint8_t, 81> RandomSolutionGrid(std::mt19937& random)
{
    for (;;) {
        std::array<uint8_t, 81> givens{};
        for (int box = 0; box < 3; ++box) {
            std::array<uint8_t, 9> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
            std::shuffle(digits.begin(), digits.end(), random);
            for (int k = 0; k < 9; ++k)
                givens[size_t((box * 3 + k / 3) * 9 + box * 3 + k % 3)] = digits[size_t(k)];
        }
        std::array<uint8_t, 81> solution{};
        if (CountSolutions(givens.data(), 1, solution.data()) == 1)
            return solution;
    }
}

TEST(UniqueRemoval, AnswersAsTheReferenceDoesAlongRemovals)
{
    std::mt19937 random(5);
    int unique = 0, another = 0;
    for (int grid = 0; grid < 24; ++grid) {
        const std::array<uint8_t, 81> solution = RandomSolutionGrid(random);
        // One record of what is known for all the removals on a grid, as
        // the maker keeps it; a few orders of removal a grid.
        SecondSolutions seen;
        for (int order = 0; order < 3; ++order) {
            std::array<uint8_t, 81> givens = solution;
            std::vector<int> cells(41);
            for (int cell = 0; cell <= 40; ++cell)
                cells[size_t(cell)] = cell;
            std::shuffle(cells.begin(), cells.end(), random);
            for (const int a : cells) {
                const int b = 80 - a;
                givens[size_t(a)] = givens[size_t(b)] = 0;
                CellSet differ;
                const bool stays = NoOtherSolutionAt(givens.data(), solution.data(), a, b, seen, &differ);
                ASSERT_EQ(stays, !ReferenceHasSolutionAvoidingPair(givens.data(), a, b, solution.data()))
                    << "grid " << grid << " order " << order << " cells " << a << ", " << b;
                if (stays) {
                    ++unique;
                } else {
                    ++another;
                    ASSERT_TRUE((differ.Has(a) || differ.Has(b)) && (differ & CellSet::NonZero(givens.data())).Empty())
                        << "grid " << grid << " cells " << a << ", " << b;
                    std::array<uint8_t, 81> outside{};
                    for (int cell = 0; cell < 81; ++cell)
                        outside[size_t(cell)] = differ.Has(cell) ? 0 : solution[size_t(cell)];
                    ASSERT_EQ(ReferenceCountSolutions(outside.data(), 2), 2)
                        << "grid " << grid << " order " << order << " cells " << a << ", " << b;
                    givens[size_t(a)] = solution[size_t(a)];
                    givens[size_t(b)] = solution[size_t(b)];
                }
            }
        }
    }
    EXPECT_GT(unique, 500);
    EXPECT_GT(another, 500);
}

} // namespace
