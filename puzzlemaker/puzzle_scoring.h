// SPDX-License-Identifier: GPL-3.0-or-later
// How a puzzle stands against the level the search aims at, and how the
// search ranks puzzles, from their figures alone (pure functions).
#pragma once

#include "puzzlemaker/puzzle_quality.h"

// Where a puzzle stands against the level.
enum class Standing { TooEasy, TooHard, LevelFewSteps, Fits };
Standing StandingOf(const PuzzleFigures& figures, int level);

// The level, and for the levels above Easy enough steps of its own
// techniques: all the rules but the one on singles at the start.
bool HasOwnSteps(const PuzzleFigures& figures, int level);

// How near a puzzle is to the level's rules, higher being nearer: a higher
// level first, then more steps of the level's own techniques, then more steps
// that are not singles. One too hard ranks beside one of the level with one
// own step, as both are one easing or one trade away.
int NearnessScore(const PuzzleFigures& figures, int level);
// The highest NearnessScore a puzzle that the ladder finishes at puzzleLevel
// (at most level) can have.
int TopNearnessScore(int puzzleLevel, int level);

// The rank of a puzzle that a clue pair put back where the ladder got stuck
// gave, higher being better: a fitting puzzle first, then one of the level
// (from which a trade may reach the rules), then one still too hard, the
// more cells the ladder leaves empty the better (each pair put back that way
// brings the puzzle down towards the level in smaller steps), then any other
// by its nearness.
int EasingRank(const PuzzleFigures& figures, int level);
// EasingRank's tiers: every rank of a tier lies above every rank of the
// tiers below it.
inline constexpr int FittingRank = 100'000, LevelRank = 75'000, TooHardRank = 50'000;

// True when a is the better of two puzzles that meet the level's rules: an
// Expert one opens with fewer singles, and any takes more steps that are not
// singles, which sets it apart from the level below.
bool BetterPuzzle(const PuzzleFigures& a, const PuzzleFigures& b, int level);
