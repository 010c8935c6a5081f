// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text.h"

#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

template <typename String>
String FormatInto(const char* format, std::va_list arguments)
{
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    String text;
    if (length > 0) {
        text.resize(size_t(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(size_t(length));
    }
    va_end(again);
    return text;
}

} // namespace

Text FormatText(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    Text text = FormatInto<Text>(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatString(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = FormatInto<std::string>(format, arguments);
    va_end(arguments);
    return text;
}

std::string Counted(int64_t count, const char* singular, const char* plural)
{
    // ngettext chooses by a number that fits an unsigned long: the counts here do.
    return FormatString(ngettext(singular, plural, static_cast<unsigned long>(count < 0 ? -count : count)),
                        static_cast<long long>(count));
}

std::string WithDecimalSign(const char* number)
{
    const char* point = std::strchr(number, '.');
    if (!point)
        return number;
    const std::string whole(number, point);
    // TRANSLATORS: a number with decimals, "12.5": its whole part, the
    // decimal sign, then its decimals. Write your language's sign ("%s,%s").
    return FormatString(gettext("%s.%s"), whole.c_str(), point + 1);
}

std::string Decimal(double value, int decimals)
{
    return WithDecimalSign(FormatString("%.*f", decimals, value).c_str());
}

std::string Percent(const std::string& number)
{
    // TRANSLATORS: a share, "100.0%", its number already written with your
    // decimal sign; space the sign as your language does.
    return FormatString(gettext("%s%%"), number.c_str());
}

const char* ListSeparator()
{
    // TRANSLATORS: what stands between the items of a list, a space included
    // where your language writes one: "easy, medium, hard" (Japanese "、").
    return gettext(", ");
}

std::string JoinedSentences(const std::string& first, const std::string& second)
{
    // TRANSLATORS: two sentences one after the other, as your language joins
    // them (Japanese without a space after "。").
    return FormatString(gettext("%s %s"), first.c_str(), second.c_str());
}
