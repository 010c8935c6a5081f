// SPDX-License-Identifier: GPL-3.0-or-later
// The strategies of the search on one grid, each working on the puzzle under
// work by the moves of the workbench (see puzzle_maker.cpp for how the search
// uses them).
#pragma once

#include <functional>

#include "puzzlemaker/workbench.h"

// Takes clue pairs away in random order as long as the solution stays
// unique: a minimal puzzle of the symmetry.
void RemoveClues(Workbench& bench);

// Puts back the clue pair, among a few where the ladder held to the level
// gets stuck, after which the puzzle ranks highest by EasingRank. False when
// the ladder is not stuck.
bool AddBestStuck(Workbench& bench);
// Clue pairs back while the puzzle is too hard; false when the clue range
// (up to high) leaves no room for them.
bool Ease(Workbench& bench, int high);

// Trades clue pairs until the puzzle has the level and enough steps of its
// techniques, or the tries are used up; true in the first case. A trade takes
// one pair away (first putting another one in where that alone would lose
// the unique solution), eases the puzzle when that made it too hard, and is
// kept only when the puzzle came no further from the rules.
bool Trade(Workbench& bench, int high, int tries);

// Looks at the puzzles one trade of clue pairs away, and at their neighbours
// in turn while they keep the level and its steps, fewest opening singles
// first, each visited once, until tries trades are used or fit returns true
// (enough found). fit is called on every puzzle met that meets every rule.
void SearchNearby(Workbench& bench, int high, int tries, const std::function<bool(const Workbench&)>& fit);

// Clue pairs back up to the target count, skipping any that would break the
// level's rules: Easy and Medium puzzles take the pairs that open the most
// singles first, Hard and Expert ones those that open the fewest. wantHidden
// keeps an Easy puzzle needing a hidden single once it does.
void TopUp(Workbench& bench, int target, bool wantHidden);
