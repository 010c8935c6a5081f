// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output that cannot be written (a full disk, a closed pipe,
// /dev/full) is a failure of the command, never a silent success.
#pragma once

#include <string>

// Flushes standard output (C and C++ streams). When something could not be
// written, says so on standard error and returns 1; otherwise status.
int FinishOutput(int status);
// True once writing to standard output has failed, so that a long report
// can stop early.
bool OutputFailed();
// A file the run has written (replaced): should its report then fail, the
// message says that the file was written all the same.
void NoteWritten(const std::string& path);
