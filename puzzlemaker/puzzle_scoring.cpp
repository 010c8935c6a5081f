// SPDX-License-Identifier: GPL-3.0-or-later
// The search's view of a puzzle's figures (see puzzle_scoring.h).
#include "puzzlemaker/puzzle_scoring.h"

#include <algorithm>

#include "puzzlemaker/puzzlemaker.h"

namespace {

// The weights of NearnessScore keep each part below the one before: a level
// outweighs any number of steps, an own-level step outweighs the opening and
// the other steps.
constexpr int PerLevel = 1000;
constexpr int PerOwnStep = 10;
constexpr int OpensWithinCap = 5;
constexpr int MaxCountedSteps = 4;      // of the level's, non-single
constexpr int MaxCountedStepsBelow = 9; // below the level
static_assert(TooHardRank > 5 * PerLevel && LevelRank - TooHardRank > 81 && FittingRank - LevelRank > 5 * PerLevel);

} // namespace

Standing StandingOf(const PuzzleFigures& figures, int level)
{
    if (figures.hardest < 0 || figures.level > level)
        return Standing::TooHard;
    if (figures.level < level)
        return Standing::TooEasy;
    return MeetsLevelRules(figures, level) ? Standing::Fits : Standing::LevelFewSteps;
}

bool HasOwnSteps(const PuzzleFigures& figures, int level)
{
    return figures.hardest >= 0 && figures.level == level &&
           (level == EasyLevel || figures.ownLevelSteps >= MinOwnLevelSteps);
}

int NearnessScore(const PuzzleFigures& figures, int level)
{
    if (StandingOf(figures, level) == Standing::TooHard)
        return PerLevel * level + PerOwnStep;
    if (figures.level < level)
        return PerLevel * figures.level + std::min(figures.nonSingleSteps, MaxCountedStepsBelow);
    return PerLevel * figures.level + PerOwnStep * std::min(figures.ownLevelSteps, MinOwnLevelSteps) +
           (figures.singlesAtStart <= MaxSinglesAtStart(level) ? OpensWithinCap : 0) +
           std::min(figures.nonSingleSteps, MaxCountedSteps);
}

int TopNearnessScore(int puzzleLevel, int level)
{
    // A puzzle of singles alone has no other steps.
    const int otherSteps = puzzleLevel == EasyLevel ? 0 : puzzleLevel < level ? MaxCountedStepsBelow : MaxCountedSteps;
    if (puzzleLevel < level)
        return PerLevel * puzzleLevel + otherSteps;
    return PerLevel * level + PerOwnStep * MinOwnLevelSteps + OpensWithinCap + otherSteps;
}

int EasingRank(const PuzzleFigures& figures, int level)
{
    switch (StandingOf(figures, level)) {
    case Standing::Fits:
        return FittingRank + NearnessScore(figures, level);
    case Standing::LevelFewSteps:
        return LevelRank + NearnessScore(figures, level);
    case Standing::TooHard:
        return TooHardRank + figures.unsolved;
    case Standing::TooEasy:
        break;
    }
    return NearnessScore(figures, level);
}

bool BetterPuzzle(const PuzzleFigures& a, const PuzzleFigures& b, int level)
{
    if (level == ExpertLevel && a.singlesAtStart != b.singlesAtStart)
        return a.singlesAtStart < b.singlesAtStart;
    return a.nonSingleSteps > b.nonSingleSteps;
}
