// SPDX-License-Identifier: GPL-3.0-or-later
// What a list of puzzles named on the command line may be: anything a shell
// gives to read, a file, a device that streams (/dev/null, a terminal), a
// pipe named or not (/dev/stdin, process substitution <(...), a FIFO);
// standard input is "-" too. Only a directory is refused. (Puzzle files are
// read otherwise: a pipe or a device there is refused.) The line reader ends
// the reading of anything that is no text at once.
#pragma once

#include <string>

// The list at path (never "-") open to read, or -1 with problem saying why
// it cannot be read as a list ("Is a directory", ...). A named pipe without
// a writer yet is waited on, as any reader of a pipe waits.
int OpenList(const std::string& path, std::string& problem);
