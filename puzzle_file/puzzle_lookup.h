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
