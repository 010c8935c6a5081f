// SPDX-License-Identifier: GPL-3.0-or-later
// The names a player reads for the levels and the puzzles: the level in the
// player's language (its English name for the tool's options), a puzzle's
// name and a printed puzzle's caption. A level is 1-4, as levels.h has them.
#pragma once

#include <string>

const char* LevelName(int level);      // "Easy", "Medium", "Hard", "Expert" in the player's language;
                                       // "?" for an unknown level
const char* EnglishLevelName(int level); // the same, untranslated: the names options take
// "Hard #37": the level in the player's language and the puzzle's number
// from 1, as the window's title and printed puzzles name it.
std::string PuzzleName(int level, long long number);
// "Hard #37 · X-Wing": a printed puzzle's caption, its name and its hardest
// technique, whose English name (the solver's TechniqueName) it translates.
std::string PuzzleCaption(int level, long long number, const char* technique);
