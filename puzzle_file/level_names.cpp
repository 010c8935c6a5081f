// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle_file/level_names.h"

#include <libintl.h>

#include "puzzle_file/levels.h"

const char* LevelName(int level) { return IsLevel(level) ? gettext(LevelTable[level - 1].name) : "?"; }

const char* EnglishLevelName(int level) { return IsLevel(level) ? LevelTable[level - 1].name : "?"; }

std::string PuzzleName(int level, long long number) { return std::string(LevelName(level)) + " #" + std::to_string(number); }

std::string PuzzleCaption(int level, long long number, const char* technique)
{
    return PuzzleName(level, number) + " \u00b7 " + gettext(technique);
}
