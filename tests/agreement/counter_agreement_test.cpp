// SPDX-License-Identifier: GPL-3.0-or-later
// Every build of the exact counter (portable, AVX2, AVX-512) held to the
// plain reference counter on every puzzle of the public puzzle sets and on
// thousands of grids thinned at random: counts up to 2 and up to 20, the
// solution of a puzzle with one, and the puzzle maker's pair question. The
// unit tests' samples (a few hundred puzzles) miss faults of rare branches;
// these run in the release build only, as they take a while.
//
// The sets are read from $NUMORRA_PUZZLE_DATA, or else from data/ of the
// shared folder beside the source tree; without it those tests are skipped,
// never passed. A build this processor cannot run is skipped, with a word
// saying so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "counter/counter.h"
#include "counter/counter_builds.h"
#include "counter/reference_counter.h"
#include "tests/support/grid_text.h"

namespace {

const CounterPath AllBuilds[] = {CounterPath::Portable, CounterPath::Avx2, CounterPath::Avx512};

std::string BuildName(CounterPath path)
{
    return path == CounterPath::Portable ? "Portable" : path == CounterPath::Avx2 ? "Avx2" : "Avx512";
}

// True when this processor runs the build; otherwise the test is to be
// skipped with the reason.
bool RunsHere(CounterPath path)
{
    const std::vector<CounterPath> here = CounterPathsHere();
    return std::find(here.begin(), here.end(), path) != here.end();
}


std::string Text(const Grid& grid)
{
    std::string text;
    for (const uint8_t digit : grid)
        text += char('0' + digit);
    return text;
}

std::filesystem::path DataFolder()
{
    if (const char* folder = std::getenv("NUMORRA_PUZZLE_DATA"); folder && *folder)
        return folder;
    return std::filesystem::path(NUMORRA_SHARED_DIR) / "data";
}

// A public set, or a part of one: the largest is tested in parts, each
// with its own time limit.
struct PuzzleSet {
    const char* name;
    const char* file;
    int part = 0, parts = 1;
};

const PuzzleSet Sets[] = {
    {"Clues17", "puzzles2_17_clue"},
    {"Top1465", "puzzles3_magictour_top1465"},
    {"ForumHardest1905_1of4", "puzzles5_forum_hardest_1905_11+", 0, 4},
    {"ForumHardest1905_2of4", "puzzles5_forum_hardest_1905_11+", 1, 4},
    {"ForumHardest1905_3of4", "puzzles5_forum_hardest_1905_11+", 2, 4},
    {"ForumHardest1905_4of4", "puzzles5_forum_hardest_1905_11+", 3, 4},
    {"ForumHardest1106", "puzzles6_forum_hardest_1106"},
    {"SergSeveralSolutions", "puzzles7_serg_benchmark"},
};

// What a build must answer for a grid, from the reference counter.
struct Expected {
    int count; // up to 20
    Grid solution; // the first solution, when there is exactly one
};

Expected Reference(const Grid& grid)
{
    Expected e{0, {}};
    e.count = ReferenceCountSolutions(grid.data(), 20, e.solution.data());
    return e;
}

// The build's counts up to 2 and 20, and for one solution that solution.
void ExpectAgreement(CounterPath path, const Grid& grid, const Expected& e, int& wrong)
{
    Grid solution{};
    const int two = CountSolutionsOn(path, grid.data(), 2, solution.data());
    const int twenty = CountSolutionsOn(path, grid.data(), 20);
    const bool same = two == std::min(e.count, 2) && twenty == e.count && (e.count != 1 || solution == e.solution);
    if (!same && ++wrong <= 10)
        ADD_FAILURE() << CounterPathName(path) << " on " << Text(grid) << ": " << two << " up to 2, " << twenty
                      << " up to 20; the reference counts " << e.count;
}

class PublicSet : public testing::TestWithParam<std::tuple<PuzzleSet, CounterPath>> {};

TEST_P(PublicSet, CountsAsTheReferenceDoes)
{
    const auto [set, path] = GetParam();
    if (!RunsHere(path)) {
        GTEST_SKIP() << "this processor cannot run the " << CounterPathName(path) << " build: not tested";
    }
    const std::filesystem::path folder = DataFolder();
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no public puzzle sets in " << folder << ": not tested";
    }
    const std::vector<Grid> puzzles = ReadGrids((folder / set.file).string());
    ASSERT_GT(puzzles.size(), 300u) << folder / set.file;
    // The sets of one solution a puzzle carry it in <file>.solved.txt.
    const std::vector<Grid> solved = ReadGrids((folder / set.file).string() + ".solved.txt", 82);
    const bool unique = !solved.empty();
    if (unique) {
        ASSERT_EQ(solved.size(), puzzles.size());
    }
    int wrong = 0, several = 0;
    const size_t begin = puzzles.size() * size_t(set.part) / size_t(set.parts),
                 end = puzzles.size() * size_t(set.part + 1) / size_t(set.parts);
    for (size_t i = begin; i < end; ++i) {
        const Expected e = Reference(puzzles[i]);
        if (unique && (e.count != 1 || e.solution != solved[i]) && ++wrong <= 10)
            ADD_FAILURE() << "the reference counts " << e.count << " on " << Text(puzzles[i]) << ", line " << i + 1
                          << " of the solved list";
        several += e.count > 1;
        ExpectAgreement(path, puzzles[i], e, wrong);
    }
    EXPECT_EQ(wrong, 0) << " disagreements in " << end - begin << " puzzles";
    if (!unique) {
        EXPECT_GT(several, int(end - begin) * 9 / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, PublicSet, testing::Combine(testing::ValuesIn(Sets), testing::ValuesIn(AllBuilds)),
                         [](const testing::TestParamInfo<std::tuple<PuzzleSet, CounterPath>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    BuildName(std::get<1>(info.param));
                         });

// A full grid from another by the changes that keep a grid whole: the
// digits relabelled, bands and the rows within each, stacks and the columns
// within each, shuffled, and perhaps the grid mirrored on its diagonal.
template <class Random> Grid Disguised(const Grid& grid, Random& random)
{
    std::array<int, 10> digit{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digit.begin() + 1, digit.end(), random);
    const auto order = [&random] {
        std::array<int, 3> groups{0, 1, 2};
        std::shuffle(groups.begin(), groups.end(), random);
        std::array<int, 9> lines{};
        for (int g = 0; g < 3; ++g) {
            std::array<int, 3> within{0, 1, 2};
            std::shuffle(within.begin(), within.end(), random);
            for (int k = 0; k < 3; ++k)
                lines[size_t(g * 3 + k)] = groups[size_t(g)] * 3 + within[size_t(k)];
        }
        return lines;
    };
    const std::array<int, 9> rows = order(), columns = order();
    const bool mirrored = random() % 2;
    Grid out{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int from = mirrored ? columns[size_t(c)] * 9 + rows[size_t(r)] : rows[size_t(r)] * 9 + columns[size_t(c)];
            out[size_t(r * 9 + c)] = uint8_t(digit[grid[size_t(from)]]);
        }
    return out;
}

// Full grids disguised at random from the solutions of the repository's
// sample, each emptied at random to 20-45 clues: most have many solutions,
// some one. With each, the puzzle maker's pair question: a clue and its
// partner under the central symmetry emptied, is there a solution other than
// the grid in either?
class ThinnedGrids : public testing::TestWithParam<CounterPath> {};

TEST_P(ThinnedGrids, CountAndAnswerAsTheReferenceDoes)
{
    const CounterPath path = GetParam();
    if (!RunsHere(path)) {
        GTEST_SKIP() << "this processor cannot run the " << CounterPathName(path) << " build: not tested";
    }
    const std::vector<Grid> solutions =
        ReadGrids(std::string(NUMORRA_SOURCE_DIR) + "/tests/data/solver_sample.txt", 82);
    ASSERT_GT(solutions.size(), 100u);
    std::mt19937_64 random(2026);
    const int grids = 30000;
    int wrong = 0, unique = 0, atLimit = 0, another = 0;
    for (int n = 0; n < grids; ++n) {
        const Grid full = Disguised(solutions[size_t(random() % solutions.size())], random);
        Grid givens = full;
        const int keep = 20 + int(random() % 26);
        for (int emptied = 0; emptied < 81 - keep;) {
            const size_t cell = random() % 81;
            emptied += givens[cell] != 0;
            givens[cell] = 0;
        }
        const Expected e = Reference(givens);
        ExpectAgreement(path, givens, e, wrong);
        unique += e.count == 1;
        atLimit += e.count == 20;

        int a = int(random() % 81);
        while (!givens[size_t(a)])
            a = (a + 1) % 81;
        Grid without = givens;
        without[size_t(a)] = without[size_t(80 - a)] = 0;
        const bool expected = ReferenceHasSolutionAvoidingPair(without.data(), a, 80 - a, full.data());
        Grid found{};
        const bool answered = HasSolutionAvoidingPairOn(path, without.data(), a, 80 - a, full.data(), found.data());
        bool foundFits = true;
        if (answered) {
            for (size_t k = 0; k < 81; ++k)
                foundFits = foundFits && (without[k] == 0 || without[k] == found[k]);
            foundFits = foundFits && (found[size_t(a)] != full[size_t(a)] || found[size_t(80 - a)] != full[size_t(80 - a)]) &&
                        ReferenceCountSolutions(found.data(), 2) == 1;
        }
        if ((answered != expected || !foundFits) && ++wrong <= 10)
            ADD_FAILURE() << CounterPathName(path) << " on " << Text(without) << ", cells " << a << " and " << 80 - a
                          << ": " << (answered ? "another solution " + Text(found) : std::string("none other"))
                          << "; the reference: " << (expected ? "another" : "none other");
        another += expected;
    }
    EXPECT_EQ(wrong, 0) << " disagreements in " << grids << " grids";
    // The grids span the counts: some of one solution, many at the limit.
    EXPECT_GT(unique, grids / 10);
    EXPECT_GT(atLimit, grids / 3);
    EXPECT_GT(another, grids / 10);
    EXPECT_LT(another, grids - grids / 10);
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, ThinnedGrids, testing::ValuesIn(AllBuilds),
                         [](const testing::TestParamInfo<CounterPath>& info) { return BuildName(info.param); });

} // namespace
