// SPDX-License-Identifier: GPL-3.0-or-later
// Paths as text, the way the tools name files to the user.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string JoinPath(const std::string& dir, const std::string& name);
// The directory part of a path: "." when it has none, "/" for the root.
std::string DirectoryOf(const std::string& path);
// The last part of a path.
std::string BaseNameOf(const std::string& path);
// Makes dir, and the directories above it that are missing, when it does not
// exist yet (an existing one is left as it is). Returns an empty text or the
// error naming the directory; made lists the directories made, the topmost
// first (those made before a failure too).
std::string MakeMissingDirectory(const std::string& dir, std::vector<std::string>& made);
// path as shown to the user: a control character (ESC, BEL, a newline...)
// is written as its code, "\x1B", so that no name can steer the terminal.
std::string ShownPath(const std::string& path);
// The same for a whole text, whose ends of line stay.
std::string ShownText(const std::string& text, bool keepNewlines = true);
// Whether ShownText would change text.
bool HoldsControlCharacters(std::string_view text, bool keepNewlines = true);
// A failure on a path, as the tools word it: format ("cannot read %s: %s")
// takes the path, then the system's words for the error.
std::string PathFailure(const char* format, const std::string& path, int error);
