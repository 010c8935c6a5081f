// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/help_format.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/text.h"
#include "core/translation.h"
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

// Punctuation that never starts a line (closing marks, the small kana and
// the prolonged sound mark, and the Latin closing marks and colons, which
// stay with the word before them), and that never ends one (opening marks),
// by the Japanese rules for breaking lines; "<" and ">" enclose a name
// ("r<行>c<列>") that stays whole.
bool NeverStartsALine(char32_t code)
{
    constexpr std::u32string_view marks =
        U"、。，．・：；？！ー」』）］｝〕〉》】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々)]}>:;,.!?";
    return marks.find(code) != std::u32string_view::npos;
}

bool NeverEndsALine(char32_t code)
{
    constexpr std::u32string_view marks = U"「『（［｛〔〈《【([{<";
    return marks.find(code) != std::u32string_view::npos;
}

// Katakana, whose words are not broken inside (a break is allowed there
// but reads poorly: "デ" / "フォルト").
bool IsKatakana(char32_t code) { return code >= 0x30A1 && code <= 0x30FC && code != 0x30FB; }

// The widest quotation kept on one line.
constexpr size_t LongestWholeQuote = 30;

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
    char32_t lastCode = 0;   // the last character of the last piece
    size_t wordStart = std::string_view::npos, wordColumns = 0;
    char32_t wordFirst = 0, wordLast = 0;
    bool inQuote = false;    // within "...", « ... » or 「...」, kept whole when short
    // A piece joins the one before when nothing parts them and either of
    // them may not be parted there; a word of punctuation alone joins it
    // across a space too.
    auto add = [&](Piece piece, bool holdsOn, bool alone = false) {
        if (!pieces.empty() && ((!piece.spaceBefore && (holdsNext || holdsOn)) || alone)) {
            Piece& last = pieces.back();
            last.text = std::string_view(last.text.data(), size_t(piece.text.data() + piece.text.size() - last.text.data()));
            last.columns += piece.columns + (piece.spaceBefore ? 1 : 0);
        } else {
            pieces.push_back(piece);
        }
        space = false;
    };
    auto endWord = [&](size_t end) {
        if (wordStart == std::string_view::npos)
            return;
        // A word of punctuation alone ("-", ".", "-\"),") never starts a line.
        const std::string_view word = line.substr(wordStart, end - wordStart);
        const bool punctuation = std::none_of(word.begin(), word.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80);
        });
        // A short quotation ("solved 0 -") is not broken either.
        const bool quoted = inQuote && !pieces.empty() && pieces.back().columns + 1 + wordColumns <= LongestWholeQuote;
        add({word, wordColumns, space}, NeverStartsALine(wordFirst), punctuation || quoted);
        for (size_t at = 0, length = 1; at < word.size(); at += length) {
            const char32_t code = CodePointAt(word, at, length);
            if (code == '"')
                inQuote = !inQuote;
            else if (code == U'«' || code == U'»')
                inQuote = code == U'«';
        }
        holdsNext = NeverEndsALine(wordLast);
        lastCode = wordLast;
        wordStart = std::string_view::npos;
        wordColumns = 0;
    };
    for (size_t at = 0, length = 1; at < line.size(); at += length) {
        const char32_t code = CodePointAt(line, at, length);
        if (code == ' ') {
            endWord(at);
            space = !pieces.empty();
            holdsNext = false;
            lastCode = ' ';
        } else if (IsWide(code)) {
            endWord(at);
            const bool holdsOn = NeverStartsALine(code) || (IsKatakana(code) && IsKatakana(lastCode) && !space);
            add({line.substr(at, length), 2, space}, holdsOn);
            holdsNext = NeverEndsALine(code);
            if (code == U'「' || code == U'」')
                inQuote = code == U'「';
            lastCode = code;
        } else {
            if (wordStart == std::string_view::npos) {
                wordStart = at;
                wordFirst = code;
            }
            wordLast = code;
            ++wordColumns;
        }
    }
    endWord(line.size());
    return pieces;
}

// The room between the columns of a table or a grid.
constexpr size_t ColumnGap = 3;

// line (no line breaks) appended to out from column used, its parts past
// width on lines of their own that start at column hang.
void AppendWrapped(std::string& out, std::string_view line, size_t width, size_t used, size_t hang)
{
    const size_t start = used;
    for (const Piece& piece : PiecesOf(line)) {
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
}

std::vector<std::string_view> Split(std::string_view text, char mark)
{
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        const size_t end = text.find(mark, at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            return parts;
        at = end + 1;
    }
}

size_t LeadingSpaces(std::string_view line) { return std::min(line.find_first_not_of(' '), line.size()); }

// Rows of cells (parted by TableCell) in columns, starting at column margin
// (the first row at column used), each row's last cell wrapped in its column.
std::string Table(const std::vector<std::string_view>& lines, size_t width, size_t margin, size_t used)
{
    std::vector<std::vector<std::string_view>> rows;
    size_t lead = 0, columnCount = 0;
    for (const std::string_view line : lines) {
        lead = std::max(lead, LeadingSpaces(line));
        rows.push_back(Split(line.substr(LeadingSpaces(line)), TableCell));
        columnCount = std::max(columnCount, rows.back().size());
    }
    // Each column starts past the widest cell of the one before, and no
    // further than half the width, so that the last keeps room to wrap in:
    // a cell too wide for its column puts the next cell on a line of its own.
    std::vector<size_t> starts{margin + lead};
    for (size_t column = 1; column < columnCount; ++column) {
        size_t widest = 0;
        for (const auto& row : rows)
            if (row.size() > column)
                widest = std::max(widest, TextColumns(row[column - 1]));
        starts.push_back(std::max(starts.back() + ColumnGap, std::min(starts.back() + widest + ColumnGap, width / 2)));
    }
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) {
            out += '\n';
            used = 0;
        }
        for (size_t column = 0; column < rows[r].size(); ++column) {
            const size_t start = starts[column];
            if (column > 0 && used + 1 > start) {
                out += '\n';
                used = 0;
            }
            out.append(start - std::min(start, used), ' ');
            used = std::max(used, start);
            if (column + 1 == rows[r].size()) {
                AppendWrapped(out, rows[r][column], width, used, start);
            } else {
                out += rows[r][column];
                used += TextColumns(rows[r][column]);
            }
        }
    }
    return out;
}

// Items (parted by GridItem) in rows, as many to a row as fit in width, the
// rows starting at column margin (the first at column used).
std::string Grid(std::string_view line, size_t width, size_t margin, size_t used)
{
    const size_t lead = LeadingSpaces(line);
    const std::vector<std::string_view> items = Split(line.substr(lead), GridItem);
    std::vector<size_t> widths;
    for (const std::string_view item : items)
        widths.push_back(TextColumns(item));
    // The most columns that fit; one when not even two do.
    size_t perRow = items.size();
    std::vector<size_t> columnWidths;
    for (; perRow >= 1; --perRow) {
        columnWidths.assign(perRow, 0);
        for (size_t i = 0; i < items.size(); ++i)
            columnWidths[i % perRow] = std::max(columnWidths[i % perRow], widths[i]);
        size_t total = margin + lead + ColumnGap * (perRow - 1);
        for (const size_t columnWidth : columnWidths)
            total += columnWidth;
        if (total <= width || perRow == 1)
            break;
    }
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        const size_t column = i % perRow;
        if (column == 0) {
            if (i > 0) {
                out += '\n';
                used = 0;
            }
            out.append(margin + lead - std::min(margin + lead, used), ' ');
        } else {
            out.append(columnWidths[column - 1] - widths[i - 1] + ColumnGap, ' ');
        }
        out += items[i];
    }
    return out;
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

size_t TextColumns(std::string_view text)
{
    size_t columns = 0;
    for (size_t at = 0, length = 1; at < text.size(); at += length)
        columns += IsWide(CodePointAt(text, at, length)) ? 2 : 1;
    return columns;
}

std::string WrapText(std::string_view text, size_t width, size_t indent, size_t firstColumn)
{
    const std::vector<std::string_view> lines = Split(text, '\n');
    std::string out;
    for (size_t i = 0; i < lines.size();) {
        const std::string_view line = lines[i];
        const bool first = i == 0;
        if (!first)
            out += '\n';
        if (!first && !line.empty())
            out.append(indent, ' ');
        const size_t used = first ? firstColumn : indent;
        if (line.find(TableCell) != std::string_view::npos) {
            std::vector<std::string_view> rows;
            for (; i < lines.size() && lines[i].find(TableCell) != std::string_view::npos; ++i)
                rows.push_back(lines[i]);
            // The table starts at the margin: its rows pad themselves.
            out.resize(out.size() - (first || line.empty() ? 0 : indent));
            out += Table(rows, width, indent, first ? firstColumn : 0);
            continue;
        }
        if (line.find(GridItem) != std::string_view::npos) {
            out.resize(out.size() - (first || line.empty() ? 0 : indent));
            out += Grid(line, width, indent, first ? firstColumn : 0);
            ++i;
            continue;
        }
        // A line's own leading spaces (an indented list) hang each of its parts.
        const size_t lead = LeadingSpaces(line);
        out.append(lead, ' ');
        AppendWrapped(out, line.substr(lead), width, used + lead, indent + lead);
        ++i;
    }
    return out;
}

std::string WrappingFormatter::Entry(const std::string& name, const std::string& description) const
{
    const size_t column = std::min(get_column_width(), width_ / 2);
    std::string out = "  " + name;
    size_t used = 2 + TextColumns(name);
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
    // The parser's line without its heading: "numorragenerator [OPTIONS] ...".
    std::string line = CLI::Formatter::make_usage(app, std::move(name));
    const std::string heading = get_label("Usage") + ":";
    if (line.compare(0, heading.size(), heading) == 0)
        line.erase(0, heading.size() + (line.size() > heading.size() && line[heading.size()] == ' ' ? 1 : 0));
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    // TRANSLATORS: the first line of every --help: "Usage: numorragenerator
    // [OPTIONS] [SUBCOMMAND]", the colon as your language sets it.
    return WrapText(FormatString(_("Usage: %s"), line.c_str()), width_, 4) + "\n";
}

std::string WrappingFormatter::Heading(const std::string& group) const
{
    // TRANSLATORS: the headings of the --help's lists, with the colon as
    // your language sets it.
    if (group == OptionsGroup)
        return _("Options:");
    if (group == SubcommandsGroup)
        return _("Subcommands:");
    if (group == get_label("Positionals"))
        return _("Positionals:");
    return group + ":";
}

std::string WrappingFormatter::make_group(std::string group, bool isPositional,
                                          std::vector<const CLI::Option*> options) const
{
    std::string out = "\n" + Heading(group) + "\n";
    for (const CLI::Option* option : options)
        out += make_option(option, isPositional);
    return out;
}

std::string WrappingFormatter::make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const
{
    // The parser writes each group's name as its heading: "\nSubcommands:\n".
    std::string out = CLI::Formatter::make_subcommands(app, mode);
    const std::string english = std::string("\n") + SubcommandsGroup + ":\n";
    if (const size_t at = out.find(english); at != std::string::npos)
        out.replace(at, english.size(), "\n" + Heading(SubcommandsGroup) + "\n");
    return out;
}
