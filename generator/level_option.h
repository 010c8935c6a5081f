// SPDX-License-Identifier: GPL-3.0-or-later
// The levels as the --level option of generate and print names them (the
// names are checked while the command line is read: command_options.cpp;
// the levels' table: puzzle_file/levels.h).
#pragma once

#include <string>
#include <vector>

// "easy", "1", "makkelijk" and the like; 0 when the text names no level.
int ParseLevel(const std::string& text);
// The levels a list of names asks for, from Easy up, each once; all four when the
// list is empty. False, with the name it does not know in unknown, otherwise.
bool ParseLevelList(const std::vector<std::string>& names, std::vector<int>& levels, std::string& unknown);
// The levels the checked names ask for, from Easy up, each once; all four
// when there are none.
std::vector<int> ChosenLevels(const std::vector<std::string>& names);
