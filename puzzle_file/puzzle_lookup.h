// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds a level's puzzle file, without the game around it:
// numorragenerator's print command looks for the files the same way. A
// level is 1-4 (Easy, Medium, Hard, Expert), as puzzle_file/levels.h has them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "puzzle_file/levels.h"

const char* PuzzleFileName(int level); // "" for an unknown level
const char* LevelName(int level);      // "Easy", "Medium", "Hard", "Expert" in the player's language;
                                       // "?" for an unknown level
const char* EnglishLevelName(int level); // the same, untranslated: the names options take
// "Hard #37": the level in the player's language and the puzzle's number
// from 1, as the window's title and printed puzzles name it.
std::string PuzzleName(int level, long long number);
// "Hard #37 · X-Wing": a printed puzzle's caption, its name and its hardest
// technique, whose English name (the solver's TechniqueName) it translates.
std::string PuzzleCaption(int level, long long number, const char* technique);
// Absolute, ending in "/": where an installed game keeps its puzzle files.
const char* InstalledPuzzleDirectory();
// The folder of the running program itself (after links), ending in "/";
// empty when it cannot be told.
std::string RunningProgramDirectory();
// Where a program in this folder finds the puzzle files of the tree it was
// installed or unpacked into: the folder + the way from the programs' folder
// to the puzzle files' that the build was configured with ("../share/numorra/"
// by default); empty for an empty folder.
std::string TreeDataDirectory(std::string_view programDirectory);
// Size of a file after following links: -1 missing, -2 a directory.
int64_t FileSizeOf(const char* path);
// The level's file in programDirectory when it has bytes (an empty file or a
// directory there does not count), else the one in treeDirectory when it has
// bytes, else the one in fallbackDirectory. Every directory is empty or ends
// in "/"; an empty treeDirectory is skipped.
std::string ChoosePuzzleFilePath(std::string_view programDirectory, std::string_view treeDirectory,
                                 std::string_view fallbackDirectory, int level);
// The same with the tree of the running program itself.
std::string ChoosePuzzleFilePath(std::string_view programDirectory, std::string_view fallbackDirectory,
                                 int level);
std::FILE* OpenPuzzleFile(const char* path); // null unless a regular file with a good header
