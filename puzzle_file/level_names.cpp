// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle_file/level_names.h"

#include <libintl.h>

#include <cstdio>

#include "puzzle_file/levels.h"

const char* LevelName(int level) { return IsLevel(level) ? gettext(LevelTable[level - 1].name) : "?"; }

const char* EnglishLevelName(int level) { return IsLevel(level) ? LevelTable[level - 1].name : "?"; }

std::string PuzzleName(int level, long long number)
{
    // TRANSLATORS: a puzzle by its level and number, as the window's title
    // and the booklet's captions name it: "Hard #37" (French "Difficile nº 37").
    const char* format = gettext("%s #%lld");
    const char* levelName = LevelName(level);
    const int length = std::snprintf(nullptr, 0, format, levelName, number);
    if (length < 0)
        return std::string(levelName) + " #" + std::to_string(number);
    std::string name(size_t(length) + 1, '\0');
    std::snprintf(name.data(), name.size(), format, levelName, number);
    name.resize(size_t(length));
    return name;
}

std::string PuzzleCaption(int level, long long number, const char* technique)
{
    return PuzzleName(level, number) + " \u00b7 " + gettext(technique);
}
