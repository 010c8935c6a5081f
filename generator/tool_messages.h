// SPDX-License-Identifier: GPL-3.0-or-later
// What numorragenerator says on standard error. Every line starts with the
// tool's name ("numorragenerator: ", or "numorragenerator print: " for a
// command that names itself), written here once; standard output is flushed
// first, so that both read in order when they go to one place.
#pragma once

#include <string>

#include "core/game_title.h"
#include "safe_files/file_notes.h"

inline constexpr const char* ToolName = GeneratorProgram;

// The line "numorragenerator: text" (command: "numorragenerator command: text").
// A text given as characters is said without allocating: what a run out of
// memory says.
void Say(const char* text, const char* command = nullptr);
inline void Say(const std::string& text, const char* command = nullptr) { Say(text.c_str(), command); }
// Says text; the exit status of a failed run, 1.
int Fail(const char* text, const char* command = nullptr);
inline int Fail(const std::string& text, const char* command = nullptr) { return Fail(text.c_str(), command); }
// "numorragenerator: note: text": the run goes on.
void Note(const std::string& text);
// Says what the file-safety library tells (file_notes.h): a note as Note
// does, a wait as Say. main hands it to ListenToFileNotes.
void SayFileNote(FileNoteKind kind, const std::string& text);
