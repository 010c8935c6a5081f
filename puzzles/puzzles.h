// The puzzle library: finding a level's file, choosing a puzzle at random and
// installing it as the puzzle in play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/text.h"
#include "puzzles/puzzle_file.h"

// Set once at start-up from argument zero: everything up to and including its
// last "/", or empty when it has none (the current directory then serves).
void SetProgramDirectory(std::string_view argumentZero);
const Text& ProgramDirectory();
// Absolute, ending in "/": where an installed game keeps its puzzle files.
const char* FallbackDirectory();
// Replaces the built-in fallback directory; only tests call it.
void SetFallbackDirectory(std::string_view directory);

const char* PuzzleFileName(int difficulty); // "" for an unknown level
// Size of a file after following links: -1 missing, -2 a directory.
int64_t FileSizeOf(const char* path);
Text PuzzleFilePath(int difficulty);
std::FILE* OpenPuzzleFile(const char* path); // null unless a regular file with a good header
int64_t PickRandomPuzzle(std::FILE* file, PuzzleRecord& destination); // index, or -1
void PuzzleFileMissing(int difficulty);

int SelectedDifficulty();
void StartNewPuzzle();
