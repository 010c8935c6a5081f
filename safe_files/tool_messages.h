// SPDX-License-Identifier: GPL-3.0-or-later
// What numorragenerator says on standard error. Every line starts with the
// tool's name ("numorragenerator: ", or "numorragenerator print: " for a
// command that names itself), written here once; standard output is flushed
// first, so that both read in order when they go to one place.
#pragma once

#include <string>

#include "core/game_title.h"

inline constexpr const char* ToolName = GeneratorProgram;

// The line "numorragenerator: text" (command: "numorragenerator command: text").
void Say(const std::string& text, const char* command = nullptr);
// Says text; the exit status of a failed run, 1.
int Fail(const std::string& text, const char* command = nullptr);
// "numorragenerator: note: text": the run goes on.
void Note(const std::string& text);
