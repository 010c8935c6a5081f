// SPDX-License-Identifier: GPL-3.0-or-later
// One writer at a time for a directory of puzzle files. Every run that reads,
// changes or replaces the level files (import, generate) holds this lock for
// the whole of that work, so that two runs never both read the old content
// and each write back only their own additions.
#pragma once

#include <string>
#include <vector>

class PuzzleDirectoryLock {
public:
    PuzzleDirectoryLock() = default;
    PuzzleDirectoryLock(const PuzzleDirectoryLock&) = delete;
    PuzzleDirectoryLock& operator=(const PuzzleDirectoryLock&) = delete;
    ~PuzzleDirectoryLock() { Release(); }

    // Takes the lock of dir, made of an flock on a lock file in it. The lock
    // file is never opened through a link or when it is anything but a
    // regular file of one name: such a thing in its place is an error naming
    // it, and is left as it is. When
    // another run holds it: with wait, waits for it (saying so first when
    // standard error is a terminal); without, fails at once naming the
    // holder. holder describes this run to the others ("import", "generate").
    // Returns an empty text, or the error.
    std::string Acquire(const std::string& dir, const std::string& holder, bool wait);
    // Removes the lock file and lets the lock go; the destructor does it too.
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

// The lock file's name inside the directory.
inline constexpr const char* PuzzleLockFileName = ".numorragenerator.lock";

// For a signal handler on the way out: removes the lock file of this process
// if it holds one. Async-signal-safe.
void RemoveHeldLockFileFromSignal();
