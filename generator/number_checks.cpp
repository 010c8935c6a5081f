// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/number_checks.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "core/text.h"
#include "core/translation.h"

namespace {

bool AllDigits(const std::string& text, size_t from)
{
    // The part from `from` on must be non-empty, so "" fails, and a lone sign fails through the
    // caller.
    if (text.size() <= from)
        return false;
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

const CLI::Validator WholeNumber(
    [](std::string& text) -> std::string {
        // A sign is skipped only when something follows it, so "-" alone is tested from 0 and
        // fails. No range is checked here: digits of any length pass.
        if (AllDigits(text, text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0))
            return {};
        return FormatString(_("'%s' is not a number"), text.c_str());
    },
    "", "number");

const CLI::Validator SeedNumber(
    [](std::string& text) -> std::string {
        uint64_t value = 0;
        // No sign is allowed, so "-1" and "+1" both get the "not a number" message.
        if (!AllDigits(text, 0)) {
            return FormatString(_("'%s' is not a number from 0 to %s"), text.c_str(), std::to_string(UINT64_MAX).c_str());
        }
        // For a value above UINT64_MAX, such as "18446744073709551616", from_chars reports
        // result_out_of_range. The value is refused rather than wrapped.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            return FormatString(_("'%s' is out of range: a seed is a number from 0 to %s"), text.c_str(),
                                std::to_string(UINT64_MAX).c_str());
        return {};
    },
    "", "seed");

const CLI::Validator PuzzleNumberArgument(
    [](std::string& text) -> std::string {
        int64_t value = 0;
        if (!AllDigits(text, text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0))
            return FormatString(_("'%s' is not a number"), text.c_str());
        // A leading '+' is skipped before from_chars, which does not accept one. A '-' is kept,
        // and from_chars reads it as a negative int64, so "-5" passes.
        const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
        const auto result = std::from_chars(begin, text.data() + text.size(), value);
        // "9223372036854775808", one above INT64_MAX, is out of range and gets this message.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            return FormatString(_("'%s' is out of range: a puzzle number is at most %s"), text.c_str(),
                                std::to_string(INT64_MAX).c_str());
        // An empty string tells CLI11 the value is accepted.
        return {};
    },
    "", "puzzle number");
