// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/level_option.h"

#include <algorithm>
#include <cctype>

#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"

namespace {

std::string Lower(std::string text)
{
    // Each byte is passed to tolower as an unsigned char, because a negative char is not a valid
    // argument to tolower.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

int ParseLevel(const std::string& text)
{
    // Only the typed text is lowered. The file name and its word are compared exactly as
    // PuzzleFileName gives them.
    const std::string lower = Lower(text);
    for (int level = 1; level <= LevelCount; ++level) {
        // The English name whatever the player's language, the file name or
        // its Dutch word, or the number.
        const std::string file = PuzzleFileName(level);
        // The file name up to its last dot, e.g. "makkelijk.nmp" gives "makkelijk". A name with no
        // dot is kept whole.
        const std::string dutch = file.substr(0, file.rfind('.'));
        // Levels are tried from 1 up, so the lowest level that matches wins.
        if (lower == Lower(EnglishLevelName(level)) || lower == file || lower == dutch || lower == std::to_string(level))
            return level;
    }
    return 0;
}

bool ParseLevelList(const std::vector<std::string>& names, std::vector<int>& levels, std::string& unknown)
{
    // If a name is unknown, levels keeps the levels parsed before that name.
    levels.clear();
    for (const std::string& name : names) {
        const int level = ParseLevel(name);
        if (level == 0) {
            unknown = name;
            return false;
        }
        levels.push_back(level);
    }
    if (levels.empty())
        for (int level = 1; level <= LevelCount; ++level)
            levels.push_back(level);
    std::sort(levels.begin(), levels.end());
    // Duplicates are adjacent only after the sort. For example, "3", "easy", "1" gives 3,1,1, then
    // 1,1,3, then 1,3.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return true;
}

std::vector<int> ChosenLevels(const std::vector<std::string>& names)
{
    std::vector<int> levels;
    std::string unknown;
    // The result is ignored. For an unknown name, levels holds the names parsed before it.
    ParseLevelList(names, levels, unknown); // every name was checked while parsing
    return levels;
}
