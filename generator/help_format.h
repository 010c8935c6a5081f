// SPDX-License-Identifier: GPL-3.0-or-later
// numorragenerator's --help pages as a reader's terminal shows them: every
// line wrapped at a word to the terminal's width, an option's description in
// its column.
#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The groups of the help's lists, by the English names the parser keys
// them by; the help shows each under a heading in the reader's language.
inline constexpr const char* OptionsGroup = "Options";
inline constexpr const char* SubcommandsGroup = "Subcommands";

// The width --help wraps to: COLUMNS when it holds a number, else the width
// of the terminal that standard output is, else 80 (a file, a pipe).
size_t HelpWidth();

// text broken at spaces into lines of at most width columns (a word longer
// than that stands alone; East Asian wide characters take two columns and
// may be broken between, by the Japanese rules: no line starts with a
// closing mark, ")" or ":", none ends with an opening one), each but the
// first indented by indent spaces, the first starting at firstColumn; the
// text's own line breaks are kept.
//
// Two kinds of line are laid out as tables, their columns kept whatever the
// words' widths. Lines of cells parted by TableCell ('\t'), one after the
// other, are one table: each column starts where the widest cell of the
// column before leaves room, and a row's last cell wraps in its column. A
// line of items parted by GridItem ('\v') is a grid: the items in rows, as
// many to a row as fit, each column as wide as its widest item.
inline constexpr char TableCell = '\t';
inline constexpr char GridItem = '\v';
std::string WrapText(std::string_view text, size_t width, size_t indent = 0, size_t firstColumn = 0);

// The columns a text takes on a terminal: East Asian wide characters two.
size_t TextColumns(std::string_view text);

// CLI11's formatter with every description, entry and footer wrapped to width.
class WrappingFormatter : public CLI::Formatter {
public:
    explicit WrappingFormatter(size_t width) : width_(width) {}

    std::string make_option(const CLI::Option* option, bool isPositional) const override;
    // An option's value as its option_text names it ("--count N"), without
    // the parser's notation (types, ranges, defaults, "Excludes:"), which the
    // descriptions say in words.
    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
    // "Usage: numorragenerator [OPTIONS] ...", the heading a text of the
    // reader's language with its own colon.
    std::string make_usage(const CLI::App* app, std::string name) const override;
    // The lists under headings of the reader's language, each a whole text
    // with its punctuation ("Options:", French "Options :").
    std::string make_group(std::string group, bool isPositional, std::vector<const CLI::Option*> options) const override;
    std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;

private:
    // The heading of a list, by its group's English name.
    std::string Heading(const std::string& group) const;
    // One entry of a list: name in the left column, description beside it.
    std::string Entry(const std::string& name, const std::string& description) const;

    size_t width_;
};
