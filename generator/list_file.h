// SPDX-License-Identifier: GPL-3.0-or-later
// What a list of puzzles named on the command line may be: a file, or a
// device that streams (/dev/null, /dev/zero, a terminal). Standard input
// ("-") is how to give the output of another program; a directory, a named
// pipe or a socket is refused, so that no run waits on a pipe swapped in
// under the list's name.
#pragma once

#include <string>

// The list at path (never "-") open to read, or -1 with problem saying why
// it cannot be read as a list ("Is a directory", ...).
int OpenList(const std::string& path, std::string& problem);
