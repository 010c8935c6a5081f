// The four levels as the generator names them, their files, and the clue
// counts it aims at for each.
#include <algorithm>
#include <cctype>

#include "puzzlemaker/puzzlemaker.h"

namespace {

struct LevelInfo {
    const char* fileName;
    const char* displayName;
    const char* altName; // the Dutch word of the file name
    ClueRange clues;
};

// Easy puzzles get many clues so that singles flow from the start; Expert
// ones keep close to a minimal puzzle. The ranges overlap little, so a level
// can be told apart by the look of the board alone.
constexpr LevelInfo Levels[LevelCount + 1] = {
    {"", "", "", {0, 0}},
    {"makkelijk.nmp", "Easy", "makkelijk", {36, 42}},
    {"gemiddeld.nmp", "Medium", "gemiddeld", {30, 35}},
    {"moeilijk.nmp", "Hard", "moeilijk", {28, 33}},
    {"expert.nmp", "Expert", "expert", {25, 29}},
};

bool Valid(int level) { return level >= 1 && level <= LevelCount; }

} // namespace

const char* LevelFileName(int level) { return Valid(level) ? Levels[level].fileName : ""; }

const char* LevelDisplayName(int level) { return Valid(level) ? Levels[level].displayName : ""; }

ClueRange LevelClueRange(int level) { return Valid(level) ? Levels[level].clues : ClueRange{0, 0}; }

int ParseLevel(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (int level = 1; level <= LevelCount; ++level) {
        std::string display = Levels[level].displayName;
        std::transform(display.begin(), display.end(), display.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (lower == display || lower == Levels[level].altName || lower == Levels[level].fileName ||
            lower == std::to_string(level))
            return level;
    }
    return 0;
}
