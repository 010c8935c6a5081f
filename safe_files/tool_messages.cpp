// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/tool_messages.h"

#include <cstdio>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/file_paths.h"

void Say(const char* text, const char* command)
{
    std::fflush(stdout);
    // A name in the message may hold control characters: they are shown by
    // their codes. A text without any is said as it is, allocating nothing.
    bool plain = true;
    for (const char* at = text; *at && plain; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        plain = !((c < 0x20 && c != '\n') || c == 0x7F || (c == 0xC2 && (static_cast<unsigned char>(at[1]) & 0xE0) == 0x80));
    }
    std::fprintf(stderr, "%s%s%s: %s\n", ToolName, command ? " " : "", command ? command : "",
                 plain ? text : ShownText(text).c_str());
}

int Fail(const char* text, const char* command)
{
    Say(text, command);
    return 1;
}

void Note(const std::string& text) { Say(FormatString(_("note: %s"), text.c_str())); }
