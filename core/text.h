// SPDX-License-Identifier: GPL-3.0-or-later
// The game's text strings live on the mimalloc heap.
#pragma once

#include <mimalloc.h>

#include <cstdint>
#include <string>

using Text = std::basic_string<char, std::char_traits<char>, mi_stl_allocator<char>>;

// printf into a Text. The player's texts take their numbers and names this
// way, so that a translation may place and order them ("%2$s ... %1$d").
Text FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same into a std::string, as numorragenerator's messages are.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A count and its noun in the reader's language: Counted(2, "%lld puzzle",
// "%lld puzzles") gives "2 puzzles" in English (xgettext reads the two
// forms as one text with its plural: keyword Counted:2,3).
std::string Counted(int64_t count, const char* singular, const char* plural);

// Numbers in a sentence as the reader's language writes them. printf
// formats them under the C locale ("12.5"), whatever the reader's; the
// decimal sign ("12,5") and the spacing of a percent sign ("12,5 %") come
// from the catalogue, so English and LANG=C keep printf's form.
std::string WithDecimalSign(const char* number); // "12.5" from printf
std::string Decimal(double value, int decimals); // printf's "%.*f"
std::string Percent(const std::string& number);  // "12.5%", number already in the language's form

// The signs a language writes between the parts of a text, from its
// catalogue: a list's items ("a, b, c"; Japanese "a、b、c") and two
// sentences one after the other ("First. Second."; Japanese without the
// space after "。").
const char* ListSeparator();
std::string JoinedSentences(const std::string& first, const std::string& second);
// A list's items joined by ListSeparator.
template <typename Items>
std::string JoinedList(const Items& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ListSeparator()) + std::string(item);
    return text;
}
