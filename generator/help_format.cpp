// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/help_format.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "generator/puzzle_lines.h"

namespace {

constexpr size_t DefaultWidth = 80;
constexpr size_t NarrowestWidth = 40; // below it, descriptions would be a word a line

// The code point of the UTF-8 character at text[at] and its length in bytes;
// a broken sequence is one byte of width 1.
char32_t CodePointAt(std::string_view text, size_t at, size_t& length)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    length = CharacterLength(text, at);
    if (length == 1)
        return byte;
    char32_t code = byte & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return code;
}

bool IsWide(char32_t code)
{
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF && code != 0x303F) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

// Wide punctuation that never starts a line (closing marks, the small kana
// and the prolonged sound mark), and that never ends one (opening marks), by
// the Japanese rules for breaking lines.
bool NeverStartsALine(char32_t code)
{
    constexpr std::u32string_view marks = U"、。，．・：；？！ー」』）］｝〕〉》】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々";
    return marks.find(code) != std::u32string_view::npos;
}

bool NeverEndsALine(char32_t code)
{
    constexpr std::u32string_view marks = U"「『（［｛〔〈《【";
    return marks.find(code) != std::u32string_view::npos;
}

// A piece of a line that is not broken: a word, or one wide character with
// the punctuation that holds on to it.
struct Piece {
    std::string_view text;
    size_t columns;
    bool spaceBefore; // a space separated it from the piece before
};

std::vector<Piece> PiecesOf(std::string_view line)
{
    std::vector<Piece> pieces;
    bool space = false;      // since the last piece
    bool holdsNext = false;  // the last piece ends in an opening mark
    size_t wordStart = std::string_view::npos, wordColumns = 0;
    // A piece joins the one before when nothing parts them and either of
    // them may not be parted there.
    auto add = [&](Piece piece, bool holdsOn) {
        if (!pieces.empty() && !piece.spaceBefore && (holdsNext || holdsOn)) {
            Piece& last = pieces.back();
            last.text = std::string_view(last.text.data(), size_t(piece.text.data() + piece.text.size() - last.text.data()));
            last.columns += piece.columns;
        } else {
            pieces.push_back(piece);
        }
        space = false;
    };
    auto endWord = [&](size_t end) {
        if (wordStart == std::string_view::npos)
            return;
        add({line.substr(wordStart, end - wordStart), wordColumns, space}, false);
        holdsNext = false;
        wordStart = std::string_view::npos;
        wordColumns = 0;
    };
    for (size_t at = 0, length = 1; at < line.size(); at += length) {
        const char32_t code = CodePointAt(line, at, length);
        if (code == ' ') {
            endWord(at);
            space = !pieces.empty();
            holdsNext = false;
        } else if (IsWide(code)) {
            endWord(at);
            add({line.substr(at, length), 2, space}, NeverStartsALine(code));
            holdsNext = NeverEndsALine(code);
        } else {
            if (wordStart == std::string_view::npos)
                wordStart = at;
            ++wordColumns;
        }
    }
    endWord(line.size());
    return pieces;
}

size_t Columns(std::string_view text)
{
    size_t columns = 0;
    for (size_t at = 0, length = 1; at < text.size(); at += length)
        columns += IsWide(CodePointAt(text, at, length)) ? 2 : 1;
    return columns;
}

} // namespace

size_t HelpWidth()
{
    if (const char* columns = std::getenv("COLUMNS")) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(columns, &end, 10);
        if (end != columns && *end == '\0' && value > 0)
            return std::max<size_t>(value, NarrowestWidth);
    }
    winsize size{};
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return std::max<size_t>(size.ws_col, NarrowestWidth);
    return DefaultWidth;
}

std::string WrapText(std::string_view text, size_t width, size_t indent, size_t firstColumn)
{
    std::string out;
    const std::string margin(indent, ' ');
    size_t lineStart = 0;
    for (bool first = true;; first = false) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // A line's own leading spaces (an indented list) hang each of its parts.
        const size_t lead = std::min(line.find_first_not_of(' '), line.size());
        const size_t hang = indent + lead;
        if (!first && !line.empty())
            out += margin;
        out.append(lead, ' ');
        const size_t start = (first ? firstColumn : indent) + lead;
        size_t used = start;
        for (const Piece& piece : PiecesOf(line.substr(lead))) {
            const size_t gap = piece.spaceBefore ? 1 : 0;
            if (used > start && used + gap + piece.columns > width) {
                out += '\n';
                out.append(hang, ' ');
                used = hang;
            } else if (gap) {
                out += ' ';
                ++used;
            }
            out += piece.text;
            used += piece.columns;
        }
        if (lineEnd == text.size())
            return out;
        out += '\n';
        lineStart = lineEnd + 1;
    }
}

std::string WrappingFormatter::Entry(const std::string& name, const std::string& description) const
{
    const size_t column = std::min(get_column_width(), width_ / 2);
    std::string out = "  " + name;
    size_t used = 2 + Columns(name);
    if (!description.empty()) {
        if (used >= column) {
            out += '\n';
            used = 0;
        }
        out += std::string(column - used, ' ');
        out += WrapText(description, width_, column, column);
    }
    return out + "\n";
}

std::string WrappingFormatter::make_option(const CLI::Option* option, bool isPositional) const
{
    return Entry(make_option_name(option, isPositional) + make_option_opts(option), make_option_desc(option));
}

std::string WrappingFormatter::make_option_opts(const CLI::Option* option) const
{
    const std::string& text = option->get_option_text();
    return text.empty() ? text : " " + text;
}

std::string WrappingFormatter::make_subcommand(const CLI::App* command) const
{
    return Entry(command->get_display_name(true), command->get_description());
}

std::string WrappingFormatter::make_description(const CLI::App* app) const
{
    const std::string description = CLI::Formatter::make_description(app);
    return description.empty() ? description : WrapText(description, width_);
}

std::string WrappingFormatter::make_footer(const CLI::App* app) const
{
    const std::string footer = CLI::Formatter::make_footer(app);
    return footer.empty() ? footer : WrapText(footer, width_);
}

std::string WrappingFormatter::make_usage(const CLI::App* app, std::string name) const
{
    return WrapText(CLI::Formatter::make_usage(app, std::move(name)), width_, 4);
}
