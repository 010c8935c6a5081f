// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file to read it, first, and only then looking at what was opened,
// on its descriptor: nothing swapped in under the name between a look and
// the open is ever read. The open never waits for a named pipe's writer and
// never makes a terminal the controlling one.
#pragma once

#include <sys/stat.h>

#include <string>

// The descriptor, with info describing what it reads, or -1 with errno.
int OpenToRead(const std::string& path, struct stat& info);
// What a file is, for a message: "a regular file", "a directory", "a named
// pipe (FIFO)", "a device", "a socket".
const char* KindOfFile(const struct stat& info);
