// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/tool_messages.h"

#include <cstdio>

#include "core/text.h"
#include "core/translation.h"

void Say(const char* text, const char* command)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s%s%s: %s\n", ToolName, command ? " " : "", command ? command : "", text);
}

int Fail(const char* text, const char* command)
{
    Say(text, command);
    return 1;
}

void Note(const std::string& text) { Say(FormatString(_("note: %s"), text.c_str())); }
