// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/file_notes.h"

#include <atomic>

namespace {

// Null until ListenToFileNotes sets it; atomic, so a note told from any thread reads a whole
// pointer.
std::atomic<FileNoteListener> listening{nullptr};

} // namespace

void ListenToFileNotes(FileNoteListener listener) { listening.store(listener); }

void TellFileNote(FileNoteKind kind, const std::string& text)
{
    // Loaded once, so the listener tested is the one called.
    if (const FileNoteListener listener = listening.load())
        listener(kind, text);
}
