// SPDX-License-Identifier: GPL-3.0-or-later
// numorragenerator's --help pages as a reader's terminal shows them: every
// line wrapped at a word to the terminal's width, an option's description in
// its column.
#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// The width --help wraps to: COLUMNS when it holds a number, else the width
// of the terminal that standard output is, else 80 (a file, a pipe).
size_t HelpWidth();

// text broken at spaces into lines of at most width columns (a word longer
// than that stands alone; East Asian wide characters take two columns and
// may be broken between), each but the first indented by indent spaces, the
// first starting at firstColumn; the text's own line breaks are kept.
std::string WrapText(std::string_view text, size_t width, size_t indent = 0, size_t firstColumn = 0);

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
    std::string make_usage(const CLI::App* app, std::string name) const override;

private:
    // One entry of a list: name in the left column, description beside it.
    std::string Entry(const std::string& name, const std::string& description) const;

    size_t width_;
};
