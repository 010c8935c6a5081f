// SPDX-License-Identifier: GPL-3.0-or-later
// What the file-safety library has to tell the person at the terminal while
// it works: a note on a file it replaced (the run goes on) and that it waits
// for another run's lock. It speaks in no voice of its own: the program hands
// it a listener that says them in the program's; with none they go unsaid.
#pragma once

#include <string>

enum class FileNoteKind {
    Note,    // about a file written or replaced; the run goes on
    Waiting, // waiting for another run to let the folder's lock go
};
using FileNoteListener = void (*)(FileNoteKind kind, const std::string& text);

// Set once, before any work starts; null sets no listener.
void ListenToFileNotes(FileNoteListener listener);
// Hands the text to the listener, if there is one.
void TellFileNote(FileNoteKind kind, const std::string& text);
