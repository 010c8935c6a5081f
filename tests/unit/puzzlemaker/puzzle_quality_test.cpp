// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of a puzzle (own-level steps, non-single steps, singles at the
// start, symmetry), their tally over a set, and the search that makes
// symmetric puzzles meeting each level's rules.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>

#include "core/board_tables.h"
#include "puzzlemaker/puzzlemaker.h"
#include "tests/support/grid_text.h"
#include "core/random.h"
#include "counter/counter.h"
#include "solver/solver.h"

namespace {

// A valid solution grid.
const Grid Solved = Parse("534678912672195348198342567859761423426853791713924856961537284287419635345286179");

Grid Without(Grid grid, bool (*empty)(int cell, int digit))
{
    for (int cell = 0; cell < 81; ++cell)
        if (empty(cell, grid[size_t(cell)]))
            grid[size_t(cell)] = 0;
    return grid;
}

class PuzzleQuality : public testing::Test {
protected:
    static void SetUpTestSuite() { BuildBoardTables(); }
};

TEST_F(PuzzleQuality, FiguresOfHandMadePuzzles)
{
    struct Case {
        const char* name;
        Grid givens;
        int hardest, nonSingle, ownLevel, singlesAtStart;
        bool rotate180, mirror, diagonal;
    } cases[] = {
        // The centre cell alone is empty: a naked and a hidden single at
        // once, counted once; every symmetry holds.
        {"centre empty", Without(Solved, [](int cell, int) { return cell == 40; }), 1, 0, 1, 1, true, true, true},
        // The top row empty: each of its cells lacks only its own digit, so
        // all nine are naked singles, placed in one sweep.
        {"top row empty", Without(Solved, [](int cell, int) { return cell < 9; }), 1, 0, 1, 9, false, true, false},
        // Every 1 and 2 empty: each such cell holds both, and each digit has
        // two places in every unit: no single at all, and the ladder stalls.
        {"ones and twos empty", Without(Solved, [](int, int digit) { return digit <= 2; }), -1, 0, 0, 0, false, false,
         false},
        // The first puzzle of tests/cli/data/solve_steps.golden: three
        // pointing steps, a hidden pair, an X-Wing and one XY-Wing.
        {"17 clues", Parse(".................1..2.34........234..1....5..6..7........18...6..4.......7.5....."), 10, 6,
         1, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleFigures f = MeasurePuzzle(c.givens.data());
        EXPECT_EQ(f.hardest, c.hardest);
        EXPECT_EQ(f.level, c.hardest < 0 ? 0 : TechniqueLevel(c.hardest));
        EXPECT_EQ(f.nonSingleSteps, c.nonSingle);
        EXPECT_EQ(f.ownLevelSteps, c.ownLevel);
        if (c.singlesAtStart >= 0) {
            EXPECT_EQ(f.singlesAtStart, c.singlesAtStart);
        }
        EXPECT_EQ(f.symmetric[int(Symmetry::Rotate180)], c.rotate180);
        EXPECT_EQ(f.symmetric[int(Symmetry::Mirror)], c.mirror);
        EXPECT_EQ(f.symmetric[int(Symmetry::Diagonal)], c.diagonal);
        EXPECT_TRUE(f.symmetric[int(Symmetry::None)]);
    }
    // The 17-clue puzzle opens with hidden singles only (its first step is
    // one), and with at least one.
    const PuzzleFigures f = MeasurePuzzle(cases[3].givens.data());
    EXPECT_GE(f.singlesAtStart, 1);
    EXPECT_EQ(f.steps[3], 3);
    EXPECT_EQ(f.steps[5], 1);
    EXPECT_EQ(f.steps[8], 1);
    EXPECT_EQ(f.steps[10], 1);
}

TEST_F(PuzzleQuality, HiddenSinglesCountOnceEach)
{
    // The top row and r2c1 empty: r2c1 lacks only its digit in its row, and
    // r1c2..r1c9 only theirs in their columns (9 naked singles); r1c1 keeps
    // two candidates, but its digit has no other place in column 1, where
    // r2c1 can hold only its own: a hidden single. 10 cells.
    Grid givens = Without(Solved, [](int cell, int) { return cell < 9 || cell == 9; });
    EXPECT_EQ(CountSinglesAtStart(givens.data()), 10);
}

TEST_F(PuzzleQuality, SymmetryNamesAndCells)
{
    for (const char* name : {"none", "rotate180", "mirror", "diagonal"}) {
        Symmetry symmetry{};
        ASSERT_TRUE(ParseSymmetry(name, symmetry)) << name;
        EXPECT_STREQ(SymmetryName(symmetry), name);
    }
    Symmetry symmetry = Symmetry::Mirror;
    EXPECT_FALSE(ParseSymmetry("rotate90", symmetry));
    EXPECT_EQ(symmetry, Symmetry::Mirror);
    EXPECT_EQ(SymmetricCell(Symmetry::Rotate180, 0), 80);
    EXPECT_EQ(SymmetricCell(Symmetry::Rotate180, 40), 40);
    EXPECT_EQ(SymmetricCell(Symmetry::Mirror, 10), 16); // r2c2 -> r2c8
    EXPECT_EQ(SymmetricCell(Symmetry::Diagonal, 1), 9); // r1c2 -> r2c1
    EXPECT_EQ(SymmetricCell(Symmetry::None, 5), 5);
}

TEST_F(PuzzleQuality, TallyOverASet)
{
    QualityTally tally;
    EXPECT_EQ(tally.MedianNonSingleSteps(), 0);
    PuzzleFigures f;
    f.hardest = 8;
    f.level = 3;
    f.symmetric[int(Symmetry::Rotate180)] = true;
    for (const auto& [own, nonSingle, singles] : {std::array{2, 5, 4}, {1, 3, 6}, {3, 8, 5}, {2, 6, 9}}) {
        f.ownLevelSteps = own;
        f.nonSingleSteps = nonSingle;
        f.singlesAtStart = singles;
        tally.Add(f);
    }
    PuzzleFigures stalled; // not finished: counted apart, no symmetry
    tally.Add(stalled);
    EXPECT_EQ(tally.Count(), 5);
    EXPECT_EQ(tally.Unfinished(), 1);
    EXPECT_DOUBLE_EQ(tally.ShareWithOwnLevelSteps(), 0.75);
    EXPECT_DOUBLE_EQ(tally.MedianNonSingleSteps(), 5.5);
    EXPECT_DOUBLE_EQ(tally.MedianSinglesAtStart(), 5.5);
    EXPECT_DOUBLE_EQ(tally.ShareSymmetric(Symmetry::Rotate180), 0.8);
    EXPECT_DOUBLE_EQ(tally.ShareSymmetric(Symmetry::None), 0.2);
    EXPECT_EQ(tally.Summary(), "2+ own-level steps 75.0%, median non-single steps 5.5, median singles at start 5.5, "
                               "symmetry rotate180 80.0% mirror 0.0% diagonal 0.0% none 20.0%; the ladder cannot "
                               "finish 1 of 5");
}

TEST_F(PuzzleQuality, LevelRules)
{
    PuzzleFigures f;
    f.hardest = 10;
    f.level = 4;
    f.ownLevelSteps = 2;
    f.singlesAtStart = 3;
    EXPECT_TRUE(MeetsLevelRules(f, 4));
    EXPECT_FALSE(MeetsLevelRules(f, 3));
    f.ownLevelSteps = 1;
    EXPECT_FALSE(MeetsLevelRules(f, 4));
    f.hardest = 2;
    f.level = 1;
    EXPECT_TRUE(MeetsLevelRules(f, 1)) << "Easy needs singles only";
    f.hardest = -1;
    f.level = 0;
    EXPECT_FALSE(MeetsLevelRules(f, 4));
}

// Minimal puzzles of a symmetry: the solution from the seed, clue pairs taken
// away in cell order while the solution stays unique.
struct Start {
    Grid givens, solution;
};

Start MinimalStart(uint64_t seed, Symmetry symmetry)
{
    SeedRandom(seed);
    Start start{};
    std::fill(std::begin(FillRowDigits), std::end(FillRowDigits), DigitSet{});
    std::fill(std::begin(FillColDigits), std::end(FillColDigits), DigitSet{});
    std::fill(std::begin(FillBoxDigits), std::end(FillBoxDigits), DigitSet{});
    FillGrid(start.solution.data(), 0);
    start.givens = start.solution;
    for (int cell = 0; cell < 81; ++cell) {
        const int partner = SymmetricCell(symmetry, cell);
        Grid tried = start.givens;
        tried[size_t(cell)] = tried[size_t(partner)] = 0;
        if (CountSolutions(tried.data(), 2) == 1)
            start.givens = tried;
    }
    return start;
}

TEST_F(PuzzleQuality, SearchKeepsSymmetryAndOneSolutionAtEveryStep)
{
    int added = 0, taken = 0, made = 0;
    for (const Symmetry symmetry : {Symmetry::Rotate180, Symmetry::Mirror, Symmetry::Diagonal}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            const Start start = MinimalStart(seed, symmetry);
            ASSERT_TRUE(HasSymmetry(start.givens.data(), symmetry));
            for (int level = 2; level <= LevelCount; ++level) {
                SCOPED_TRACE(std::string(SymmetryName(symmetry)) + " seed " + std::to_string(seed) + " level " +
                             std::to_string(level));
                int clues = 0;
                for (const uint8_t given : start.givens)
                    clues += given != 0;
                const MadePuzzle result = RefinePuzzle(
                    start.givens.data(), start.solution.data(), level, symmetry, seed, [&](const uint8_t givens[81]) {
                        int now = 0;
                        for (int cell = 0; cell < 81; ++cell) {
                            now += givens[cell] != 0;
                            ASSERT_TRUE(givens[cell] == 0 || givens[cell] == start.solution[size_t(cell)]);
                        }
                        added += now > clues;
                        taken += now < clues;
                        clues = now;
                        ASSERT_TRUE(HasSymmetry(givens, symmetry));
                        ASSERT_EQ(CountSolutions(givens, 2), 1);
                    });
                if (result.level) {
                    ++made;
                    EXPECT_EQ(result.level, level);
                    EXPECT_TRUE(HasSymmetry(result.record.Givens, symmetry));
                    EXPECT_TRUE(MeetsLevelRules(MeasurePuzzle(result.record.Givens), level));
                }
            }
        }
    }
    // The table exercises both ways of the search, and finds puzzles.
    EXPECT_GT(added, 0);
    EXPECT_GT(taken, 0);
    EXPECT_GT(made, 0);
}

TEST_F(PuzzleQuality, EveryPuzzleOfACandidateMeetsTheRules)
{
    for (const Symmetry symmetry : {Symmetry::Rotate180, Symmetry::Mirror, Symmetry::Diagonal, Symmetry::None}) {
        for (int level = 1; level <= LevelCount; ++level) {
            // Every level with the default symmetry; Medium and Expert with
            // the others (Hard is the slowest to find).
            if (symmetry != Symmetry::Rotate180 && level != 2 && level != 4)
                continue;
            SCOPED_TRACE(std::string(SymmetryName(symmetry)) + " level " + std::to_string(level));
            std::set<std::string> seen;
            int count = 0;
            for (uint64_t seed = 100; seed < 1100 && count < 4; ++seed) {
                const MadePuzzle made = MakeCandidate(seed, level, symmetry);
                if (made.level) {
                    ++count;
                    const PuzzleRecord& r = made.record;
                    EXPECT_EQ(made.level, level);
                    EXPECT_TRUE(HasSymmetry(r.Givens, symmetry));
                    const PuzzleFigures f = MeasurePuzzle(r.Givens);
                    EXPECT_TRUE(MeetsLevelRules(f, level));
                    EXPECT_EQ(f.hardest, r.HardestTechnique);
                    uint8_t solution[81];
                    EXPECT_EQ(CountSolutions(r.Givens, 2, solution), 1);
                    EXPECT_EQ(std::memcmp(solution, r.Solution, 81), 0);
                    const ClueRange range = LevelClueRange(level);
                    EXPECT_GE(r.GivenCount, range.low);
                    EXPECT_LE(r.GivenCount, range.high);
                    EXPECT_TRUE(seen.insert(GivensKey(r.Givens)).second) << "the same puzzle twice";
                }
            }
            EXPECT_GE(count, 4);
        }
    }
}

} // namespace
