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
    const char* shown = plain ? text : nullptr;
    std::string escaped;
    if (!plain) {
        escaped = ShownText(text);
        shown = escaped.c_str();
    }
    if (command)
        // TRANSLATORS: the tool's name, a command's name and what it says:
        // "numorragenerator print: cannot write ...", as your language sets
        // a colon.
        std::fprintf(stderr, gettext("%s %s: %s\n"), ToolName, command, shown);
    else
        // TRANSLATORS: the tool's name and what it says: "numorragenerator:
        // cannot read ...", as your language sets a colon.
        std::fprintf(stderr, gettext("%s: %s\n"), ToolName, shown);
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
