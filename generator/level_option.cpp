// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/level_option.h"

#include "puzzlemaker/puzzlemaker.h"

std::vector<int> ChosenLevels(const std::vector<std::string>& names)
{
    std::vector<int> levels;
    std::string unknown;
    ParseLevelList(names, levels, unknown); // every name was checked while parsing
    return levels;
}
