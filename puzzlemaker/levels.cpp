// SPDX-License-Identifier: GPL-3.0-or-later
// The four levels as the generator names them, their files, and the clue
// counts it aims at for each.
#include <algorithm>
#include <cctype>

#include "puzzlemaker/puzzlemaker.h"
#include "puzzle_file/puzzle_lookup.h"

namespace {

struct LevelInfo {
    const char* altName; // the Dutch word of the file name
    ClueRange clues;
};

// Easy puzzles get many clues so that singles flow from the start; Expert
// ones keep close to a minimal puzzle. The ranges overlap little, so a level
// can be told apart by the look of the board alone.
constexpr LevelInfo Levels[LevelCount + 1] = {
    {"", {0, 0}},
    {"makkelijk", {36, 42}},
    {"gemiddeld", {30, 35}},
    {"moeilijk", {28, 33}},
    {"expert", {25, 29}},
};

bool Valid(int level) { return level >= 1 && level <= LevelCount; }

} // namespace

// The names and the file names are the game's own.
const char* LevelFileName(int level) { return PuzzleFileName(level); }

const char* LevelDisplayName(int level) { return Valid(level) ? LevelName(level) : ""; }

ClueRange LevelClueRange(int level) { return Valid(level) ? Levels[level].clues : ClueRange{0, 0}; }

int ParseLevel(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (int level = 1; level <= LevelCount; ++level) {
        std::string display = EnglishLevelName(level); // whatever the player's language
        std::transform(display.begin(), display.end(), display.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (lower == display || lower == Levels[level].altName || lower == PuzzleFileName(level) ||
            lower == std::to_string(level))
            return level;
    }
    return 0;
}

bool ParseLevelList(const std::vector<std::string>& names, std::vector<int>& levels, std::string& unknown)
{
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
        levels = {1, 2, 3, 4};
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return true;
}
