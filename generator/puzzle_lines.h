// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles written as text, one a line: 81 cells row by row, 1-9 a clue, 0 or
// . an empty cell. Lengths and positions in messages count characters (UTF-8),
// not bytes, the way the person who typed the line sees it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle_file/puzzle_file.h"

// The characters of text; a byte that begins no well-formed UTF-8 character
// counts as one character of its own.
size_t CharacterCount(std::string_view text);
// The length in bytes of the character that starts at text[at] (1 for a
// byte that begins no well-formed character).
size_t CharacterLength(std::string_view text, size_t at);

// solve's rules: the line (without surrounding white space) must be exactly
// the 81 cells. An empty text, or why the line is no puzzle.
std::string ParseSolveLine(std::string_view line, uint8_t givens[81]);
// import's rules: the 81 cells, then nothing or a blank and anything but a
// second puzzle.
std::string ParseImportLine(std::string_view line, uint8_t givens[81]);
// The record of a puzzle that has exactly one solution and that the game's
// techniques solve, graded by them; or why it cannot be imported.
std::string GradeImportedPuzzle(const uint8_t givens[81], PuzzleRecord& record);
