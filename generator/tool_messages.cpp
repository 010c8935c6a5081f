// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/tool_messages.h"

#include <cstdio>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/file_paths.h"

void Say(const char* text, const char* command)
{
    std::fflush(stdout);
    // A name in the message may hold control characters: they are shown by
    // their codes. A text without any is said as it is, allocating nothing.
    const bool plain = !HoldsControlCharacters(text);
    std::fprintf(stderr, "%s%s%s: %s\n", ToolName, command ? " " : "", command ? command : "",
                 plain ? text : ShownText(text).c_str());
}

int Fail(const char* text, const char* command)
{
    Say(text, command);
    return 1;
}

void Note(const std::string& text) { Say(FormatString(_("note: %s"), text.c_str())); }

void SayFileNote(FileNoteKind kind, const std::string& text)
{
    if (kind == FileNoteKind::Note)
        Note(text);
    else
        Say(text);
}
