// SPDX-License-Identifier: GPL-3.0-or-later
// One writer at a time for a directory of puzzle files. Every run that reads,
// changes or replaces the level files (import, generate) holds this lock for
// the whole of that work, so that two runs never both read the old content
// and each write back only their own additions.
#pragma once

#include <string>

#include "safe_files/open_folder.h"

class PuzzleDirectoryLock {
public:
    PuzzleDirectoryLock() = default;
    PuzzleDirectoryLock(const PuzzleDirectoryLock&) = delete;
    PuzzleDirectoryLock& operator=(const PuzzleDirectoryLock&) = delete;
    ~PuzzleDirectoryLock() { Release(); }

    // Takes the lock of the folder: an flock on the directory itself, which any
    // user who may read the directory can take, and which goes with the
    // process that holds it, however it ends. No file stands for it, so
    // nothing a run leaves behind (or another user plants) keeps a later
    // run out. When another run holds it: with wait, waits for it (saying
    // so first when standard error is a terminal); without, fails at once
    // naming the lock and its holder. Returns an empty text, or the error.
    // The folder is the one opened once for the run: a path that names
    // another folder meanwhile changes nothing of what is locked.
    std::string Acquire(const OpenFolder& folder, bool wait);
    // Lets the lock go; the destructor and the end of the process do it too.
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
