// SPDX-License-Identifier: GPL-3.0-or-later
// The folders a program finds its installed files in: its own (after
// links), the data folder of the tree it was installed or unpacked into, and
// the data folder the build was configured with; and the size of a file, by
// which the puzzle lookup chooses between them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Absolute, ending in "/": the data folder the build was configured with,
// where an installed game keeps its puzzle files and its HTML help.
const char* InstalledDataDirectory();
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
