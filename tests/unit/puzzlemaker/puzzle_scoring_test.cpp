// SPDX-License-Identifier: GPL-3.0-or-later
// How the search weighs a puzzle against the level it aims at, from the
// puzzle's figures alone.
#include <gtest/gtest.h>

#include "puzzlemaker/puzzle_scoring.h"

namespace {

// Figures of a puzzle the ladder finishes at the level of its hardest step
// (technique levels: 1-2 singles, 3-5 Medium, 6-9 Hard, 10-11 Expert), or
// of one it leaves unsolved cells in (level 0).
PuzzleFigures Figures(int level, int ownLevelSteps, int nonSingleSteps, int singlesAtStart, int unsolved = 0)
{
    PuzzleFigures f;
    constexpr int Hardest[] = {-1, 2, 3, 6, 10};
    f.level = level;
    f.hardest = Hardest[level];
    f.ownLevelSteps = ownLevelSteps;
    f.nonSingleSteps = nonSingleSteps;
    f.singlesAtStart = singlesAtStart;
    f.unsolved = unsolved;
    return f;
}

const PuzzleFigures Stalled = Figures(0, 0, 3, 4, 30);

TEST(PuzzleScoring, StandingAgainstTheLevel)
{
    struct Case {
        PuzzleFigures figures;
        int level;
        Standing standing;
        bool ownSteps;
    } cases[] = {
        {Stalled, 2, Standing::TooHard, false},
        {Figures(4, 2, 5, 3), 3, Standing::TooHard, false},
        {Figures(2, 3, 3, 9), 3, Standing::TooEasy, false},
        {Figures(3, 1, 4, 5), 3, Standing::LevelFewSteps, false},
        {Figures(3, 2, 4, 5), 3, Standing::Fits, true},
        // Expert opens with at most six singles: the steps alone are not enough.
        {Figures(4, 2, 6, 7), 4, Standing::LevelFewSteps, true},
        {Figures(4, 2, 6, 6), 4, Standing::Fits, true},
        // Easy asks for no steps of its own beyond the singles.
        {Figures(1, 0, 0, 20), 1, Standing::Fits, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandingOf(c.figures, c.level), c.standing) << "level " << c.level;
        EXPECT_EQ(HasOwnSteps(c.figures, c.level), c.ownSteps) << "level " << c.level;
    }
}

TEST(PuzzleScoring, NearnessPutsTheLevelFirstThenItsStepsThenTheOpening)
{
    // Each puzzle of the list is nearer to Expert's rules than the one before.
    const PuzzleFigures rising[] = {
        Figures(2, 3, 1, 9),
        Figures(2, 3, 9, 9),   // more steps below the level count, up to nine
        Figures(3, 2, 2, 3),   // a level nearer outweighs any number of steps
        Figures(4, 0, 9, 30),
        Figures(4, 0, 9, 5),   // an opening within the cap
        Figures(4, 1, 1, 30),  // an own-level step outweighs the opening and the other steps
        Figures(4, 2, 2, 30),
        Figures(4, 2, 2, 6),
        Figures(4, 2, 4, 6),
    };
    for (size_t i = 1; i < std::size(rising); ++i)
        EXPECT_LT(NearnessScore(rising[i - 1], 4), NearnessScore(rising[i], 4)) << i;
    // Steps are counted up to a cap: beyond it, more add nothing.
    EXPECT_EQ(NearnessScore(Figures(2, 3, 9, 9), 4), NearnessScore(Figures(2, 3, 12, 9), 4));
    EXPECT_EQ(NearnessScore(Figures(4, 2, 4, 6), 4), NearnessScore(Figures(4, 3, 7, 6), 4));
    // One too hard ranks beside one of the level with one own step and no
    // other merit.
    EXPECT_EQ(NearnessScore(Stalled, 4), NearnessScore(Figures(4, 1, 0, 30), 4));
}

TEST(PuzzleScoring, TopNearnessIsReachedAndNeverPassed)
{
    // Against Expert: puzzles of each level with as many steps as count.
    EXPECT_EQ(TopNearnessScore(1, 4), NearnessScore(Figures(1, 40, 0, 50), 4));
    EXPECT_EQ(TopNearnessScore(2, 4), NearnessScore(Figures(2, 9, 12, 9), 4));
    EXPECT_EQ(TopNearnessScore(4, 4), NearnessScore(Figures(4, 5, 12, 2), 4));
    EXPECT_GT(TopNearnessScore(4, 4), NearnessScore(Figures(4, 5, 12, 7), 4));
    EXPECT_EQ(TopNearnessScore(1, 1), NearnessScore(Figures(1, 30, 0, 50), 1));
}

TEST(PuzzleScoring, EasingRanksFittingThenTheLevelThenTooHardThenTooEasy)
{
    const PuzzleFigures rising[] = {
        Figures(1, 20, 0, 40),
        Figures(2, 2, 9, 12),
        Figures(0, 0, 0, 3, 10),
        Figures(0, 0, 0, 3, 11),    // too hard: the more cells left, the better
        Figures(4, 0, 0, 3, 40),    // too hard for Hard is one too hard
        Figures(3, 1, 0, 30),
        Figures(3, 1, 4, 30),
        Figures(3, 2, 0, 30),
        Figures(3, 2, 4, 30),
    };
    for (size_t i = 1; i < std::size(rising); ++i)
        EXPECT_LT(EasingRank(rising[i - 1], 3), EasingRank(rising[i], 3)) << i;
}

TEST(PuzzleScoring, BetterPuzzleOfTheLevel)
{
    // Expert: fewer opening singles first, then more steps that are not singles.
    EXPECT_TRUE(BetterPuzzle(Figures(4, 2, 3, 4), Figures(4, 2, 9, 5), 4));
    EXPECT_TRUE(BetterPuzzle(Figures(4, 2, 8, 5), Figures(4, 2, 7, 5), 4));
    EXPECT_FALSE(BetterPuzzle(Figures(4, 2, 7, 5), Figures(4, 2, 7, 5), 4));
    // Below Expert the opening does not count.
    EXPECT_TRUE(BetterPuzzle(Figures(3, 2, 6, 9), Figures(3, 2, 5, 2), 3));
    EXPECT_FALSE(BetterPuzzle(Figures(3, 2, 5, 2), Figures(3, 2, 6, 9), 3));
}

} // namespace
