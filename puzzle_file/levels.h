// SPDX-License-Identifier: GPL-3.0-or-later
// The four levels of the game, the level (1-4) of a puzzle file's header, in
// one table: the name the game shows, the level's puzzle file, the clue counts
// a made puzzle of the level has, and the technique ids of the solver's ladder
// that the level adds to those below it (the ladder climbs them in id order).
// Everything else reads it from here: the game and numorragenerator through
// the names below, CMake (the puzzle files the build makes and installs) and
// the tests (tests/support/puzzle_files.py) from this text, a level a line.
#pragma once

#include <iterator>

// Marks a text for translation, as core/translation.h does: the names are
// translated where they are shown (LevelName).
#ifndef N_
#define N_(text) text
#endif

struct ClueRange {
    int low;
    int high;
};
struct TechniqueRange {
    int first;
    int last;
};
struct LevelFacts {
    const char* name;          // as the game shows it in English
    const char* fileName;      // its puzzle file
    ClueRange clues;           // the clue counts of a made puzzle of the level
    TechniqueRange techniques; // the ids the level adds, in ladder order
};

// Entry level - 1 of the table is the level's.
inline constexpr LevelFacts LevelTable[] = {
    // TRANSLATORS: the four levels: the level buttons, the window title
    // ("Numorra - Easy #12") and printed puzzles show them.
    {N_("Easy"), "makkelijk.nmp", {36, 42}, {1, 2}},
    {N_("Medium"), "gemiddeld.nmp", {30, 35}, {3, 5}},
    {N_("Hard"), "moeilijk.nmp", {28, 33}, {6, 9}},
    {N_("Expert"), "expert.nmp", {25, 29}, {10, 11}},
};

inline constexpr int LevelCount = int(std::size(LevelTable));
inline constexpr int EasyLevel = 1, MediumLevel = 2, HardLevel = 3, ExpertLevel = 4;
// The ladder's technique ids run from 1 to this.
inline constexpr int TechniqueCount = LevelTable[LevelCount - 1].techniques.last;

constexpr bool IsLevel(int level) { return level >= 1 && level <= LevelCount; }

// How many clues a made puzzle of the level has: Easy puzzles get many so
// that singles flow from the start, Expert ones keep close to a minimal
// puzzle; the ranges overlap little, so a level can be told apart by the look
// of the board alone. {0, 0} for an unknown level.
constexpr ClueRange LevelClueRange(int level) { return IsLevel(level) ? LevelTable[level - 1].clues : ClueRange{0, 0}; }

// The level that first allows a technique id 1-TechniqueCount; 1 for any other.
constexpr int LevelOfTechnique(int id)
{
    for (int level = 1; level <= LevelCount; ++level)
        if (id >= LevelTable[level - 1].techniques.first && id <= LevelTable[level - 1].techniques.last)
            return level;
    return 1;
}

// Each level adds the techniques right after those of the level below it,
// and the easiest levels get the most clues.
constexpr bool LevelTableRises()
{
    for (int level = 1; level <= LevelCount; ++level) {
        const LevelFacts& facts = LevelTable[level - 1];
        const int previousLast = level == 1 ? 0 : LevelTable[level - 2].techniques.last;
        if (facts.techniques.first != previousLast + 1 || facts.techniques.last < facts.techniques.first)
            return false;
        if (level > 1 && facts.clues.low > LevelTable[level - 2].clues.low)
            return false;
    }
    return true;
}
static_assert(LevelTableRises());
static_assert(LevelCount == ExpertLevel);
