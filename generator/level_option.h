// SPDX-License-Identifier: GPL-3.0-or-later
// The --level option of generate and print: a list of level names, each
// checked while the command line is read, so that a name it does not know is
// a usage error worded the same by both.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

CLI::Option* AddLevelOption(CLI::App* command, std::vector<std::string>& names, const std::string& description);
// The levels the checked names ask for, from Easy up, each once; all four
// when there are none.
std::vector<int> ChosenLevels(const std::vector<std::string>& names);
