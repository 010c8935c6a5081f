// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: aborting on a broken expectation, and bytes
// handed to code that wants a file path.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The bytes as a regular file in memory, reachable by a path while the
// object lives.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC))
    {
        Require(fd_ >= 0);
        size_t done = 0;
        while (done < size) {
            const ssize_t written = write(fd_, data + done, size - done);
            Require(written > 0);
            done += size_t(written);
        }
    }
    ~MemoryFile() { close(fd_); }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};
