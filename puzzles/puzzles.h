// The puzzle library: finding a level's file, choosing a puzzle at random and
// installing it as the puzzle in play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/text.h"
#include "puzzles/puzzle_file.h"
#include "puzzles/puzzle_lookup.h"

// Set once at start-up from argument zero: everything up to and including its
// last "/", or empty when it has none (the current directory then serves).
void SetProgramDirectory(std::string_view argumentZero);
const Text& ProgramDirectory();
// Absolute, ending in "/": where an installed game keeps its puzzle files.
const char* FallbackDirectory();
// Replaces the built-in fallback directory; only tests call it.
void SetFallbackDirectory(std::string_view directory);

Text PuzzleFilePath(int difficulty); // ChoosePuzzleFilePath with the two directories above
int64_t PickRandomPuzzle(std::FILE* file, PuzzleRecord& destination); // index, or -1
void PuzzleFileMissing(int difficulty);

int SelectedDifficulty();
void StartNewPuzzle();
