// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle library: finding a level's file, choosing a puzzle at random and
// installing it as the puzzle in play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/text.h"
#include "puzzle_file/puzzle_file.h"
#include "puzzle_file/puzzle_lookup.h"

// Set once at start-up from argument zero: everything up to and including its
// last "/", or empty when it has none (the current directory then serves).
void SetProgramDirectory(std::string_view argumentZero);
const Text& ProgramDirectory();
// share/numorra/ of the tree the running program lives in (TreeDataDirectory
// of its own folder), found from the program's real location however it
// was started; empty when that cannot be told.
const Text& TreeDirectory();
// Absolute, ending in "/": where a game installed under the configured
// prefix keeps its puzzle files.
const char* FallbackDirectory();
// Replace the directories found at start-up; only tests call them.
void SetTreeDirectory(std::string_view directory);
void SetFallbackDirectory(std::string_view directory);

Text PuzzleFilePath(int difficulty); // ChoosePuzzleFilePath with the three directories above
int64_t PickRandomPuzzle(std::FILE* file, PuzzleRecord& destination); // index, or -1
void PuzzleFileMissing(int difficulty);
// The file opened but gave no puzzle: it holds none, or the record drawn is
// cut short or damaged.
void PuzzleFileUnreadable(int difficulty);

// The three lines beside the board: the number of clues, a heading and the
// hardest technique's name, in the player's language.
Text PuzzleInformation(int clues, int technique);

int SelectedDifficulty();
void StartNewPuzzle();
