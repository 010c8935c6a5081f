// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/puzzle_lines.h"

#include <cstdio>
#include <cstring>

#include "core/text.h"
#include "core/translation.h"
#include "counter/counter.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

// The character at text[at], or an empty view for a byte that begins none.
std::string_view CharacterAt(std::string_view text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || (length == 2 && lead < 0xC2) || (length == 4 && lead > 0xF4) || at + length > text.size())
        return {};
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return {};
    const unsigned char second = static_cast<unsigned char>(text[at + 1 < text.size() ? at + 1 : at]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return {}; // overlong forms, surrogates, beyond U+10FFFF
    return text.substr(at, length);
}

// How a character may safely be shown in a message: quoted when it is
// printable, else by the value of its byte(s).
std::string Shown(std::string_view character, bool hexadecimal)
{
    const unsigned char first = static_cast<unsigned char>(character[0]);
    const bool control = character.size() == 1 && (first < 0x20 || first >= 0x7F);
    const bool c1Control = character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    if (!control && !c1Control) {
        std::string quoted(1, '\'');
        quoted.append(character);
        quoted += '\'';
        return quoted;
    }
    if (!hexadecimal)
        return std::to_string(first);
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", first);
    return code;
}

// The common line, 81 bytes of cells and nothing else, read in one pass;
// false for any other line, which the character by character reading takes.
bool ReadPlainCells(std::string_view cells, uint8_t givens[81])
{
    if (cells.size() != 81)
        return false;
    for (int cell = 0; cell < 81; ++cell) {
        const char c = cells[cell];
        if (c >= '1' && c <= '9')
            givens[cell] = uint8_t(c - '0');
        else if (c == '0' || c == '.')
            givens[cell] = 0;
        else
            return false;
    }
    return true;
}

// The 81 cells of a line into givens; an empty text, or the error: a line
// of another number of characters is handed to wrongLength with that number,
// the first character that is no cell to wrongCharacter with its position
// from 1.
template <typename WrongLength, typename WrongCharacter>
std::string ReadCells(std::string_view cells, uint8_t givens[81], WrongLength wrongLength,
                      WrongCharacter wrongCharacter)
{
    if (ReadPlainCells(cells, givens))
        return {};
    const size_t characters = CharacterCount(cells);
    if (characters != 81)
        return wrongLength(characters);
    size_t at = 0;
    for (int cell = 0; cell < 81; ++cell) {
        const size_t length = CharacterLength(cells, at);
        const char c = cells[at];
        if (length == 1 && c >= '1' && c <= '9')
            givens[cell] = uint8_t(c - '0');
        else if (length == 1 && (c == '0' || c == '.'))
            givens[cell] = 0;
        else
            return wrongCharacter(cells.substr(at, length), cell + 1);
        at += length;
    }
    return {};
}

// True when two clues of the same digit share a row, column or box.
bool CluesClash(const uint8_t givens[81])
{
    for (int a = 0; a < 81; ++a)
        for (int b = a + 1; b < 81; ++b)
            if (givens[a] && givens[a] == givens[b] &&
                (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3)))
                return true;
    return false;
}

// True when text holds a run of 81 cell characters (1-9, 0 or .).
bool HoldsAPuzzle(std::string_view text)
{
    size_t run = 0;
    for (const char c : text) {
        run = (c >= '0' && c <= '9') || c == '.' ? run + 1 : 0;
        if (run == 81)
            return true;
    }
    return false;
}

} // namespace

size_t CharacterLength(std::string_view text, size_t at)
{
    if (static_cast<unsigned char>(text[at]) < 0x80)
        return 1;
    const std::string_view character = CharacterAt(text, at);
    return character.empty() ? 1 : character.size();
}

size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at))
        ++count;
    return count;
}

std::string ParseSolveLine(std::string_view line, uint8_t givens[81])
{
    return ReadCells(
        line, givens,
        [](size_t characters) { return FormatString(_("expected 81 characters, found %zu"), characters); },
        [](std::string_view character, int column) {
            // TRANSLATORS: %s is the character, quoted ('x') or as a code (0x1F).
            return FormatString(_("unexpected character %s at column %d"), Shown(character, true).c_str(), column);
        });
}

std::string ParseImportLine(std::string_view line, uint8_t givens[81])
{
    const size_t blank = line.find_first_of(" \t\r\v\f");
    const std::string_view cells = line.substr(0, blank);
    // What follows a blank is a comment, unless it is a second puzzle: a
    // line never stands for two.
    if (blank != std::string_view::npos && HoldsAPuzzle(line.substr(blank)))
        return _("holds more than one puzzle (one a line)");
    return ReadCells(
        cells, givens,
        [](size_t characters) {
            return FormatString(ngettext("expected 81 cells (1-9 a clue, 0 or . empty), found %zu character",
                                         "expected 81 cells (1-9 a clue, 0 or . empty), found %zu characters",
                                         characters),
                                characters);
        },
        [](std::string_view character, int cell) {
            const std::string shown = Shown(character, false);
            if (shown[0] == '\'')
                return FormatString(_("unexpected character %s at cell %d"), shown.c_str(), cell);
            return FormatString(_("unexpected byte %s at cell %d"), shown.c_str(), cell);
        });
}

std::string GradeImportedPuzzle(const uint8_t givens[81], PuzzleRecord& record)
{
    if (CluesClash(givens))
        return _("two clues of the same digit share a row, column or box");
    uint8_t solution[81];
    const int solutions = CountSolutions(givens, 2, solution);
    if (solutions == 0)
        return _("no solution");
    if (solutions > 1)
        return _("more than one solution");
    uint8_t solved[81];
    const int grade = GradeWithLadder(givens, solved);
    if (grade < 0)
        return _("the game's techniques cannot solve it");
    if (grade == 0)
        return _("no empty cell");
    if (std::memcmp(solved, solution, 81) != 0)
        return _("the game's techniques reach another grid than the solution"); // a fault of the solver
    std::memcpy(record.Givens, givens, 81);
    std::memcpy(record.Solution, solution, 81);
    int clues = 0;
    for (int cell = 0; cell < 81; ++cell)
        clues += givens[cell] != 0;
    record.GivenCount = uint8_t(clues);
    record.HardestTechnique = uint8_t(grade);
    return {};
}
