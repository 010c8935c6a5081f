// SPDX-License-Identifier: GPL-3.0-or-later
// The levels that the --level option of generate and print asks for (its
// names are checked while the command line is read: command_options.cpp).
#pragma once

#include <string>
#include <vector>

// The levels the checked names ask for, from Easy up, each once; all four
// when there are none.
std::vector<int> ChosenLevels(const std::vector<std::string>& names);
