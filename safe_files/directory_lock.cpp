// SPDX-License-Identifier: GPL-3.0-or-later
// The lock is an flock on the directory, open to read. The kernel lists the
// holder of every flock in /proc/locks, by process and by the device and
// inode locked: a run that finds the lock taken names the process there.
#include "safe_files/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "safe_files/file_notes.h"
#include "safe_files/file_paths.h"

namespace {

// The process holding an flock on what fd is open on, from /proc/locks
// ("1: FLOCK  ADVISORY  WRITE 4242 08:01:1234567 0 EOF"); 0 when none is
// listed (another system's process, or a lock let go meanwhile).
long LockHolder(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return 0;
    std::FILE* locks = std::fopen("/proc/locks", "re");
    if (!locks)
        return 0;
    long holder = 0;
    char line[256];
    while (holder == 0 && std::fgets(line, sizeof line, locks)) {
        char kind[16];
        long process = 0;
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        // A waiting request reads "1: -> FLOCK ...": its kind is "->".
        if (std::sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%lu", kind, &process, &major, &minor, &inode) == 5 &&
            std::strcmp(kind, "FLOCK") == 0 && major == major(info.st_dev) && minor == minor(info.st_dev) &&
            inode == info.st_ino && process > 0)
            holder = process;
    }
    std::fclose(locks);
    return holder;
}

// "numorragenerator import (process 4242)": the holder's program and the
// first word after it, as its command line has them (printable characters
// only), and its process number.
std::string HolderText(long process)
{
    if (process <= 0)
        return FormatString(_("another %s run"), GeneratorProgram);
    std::string words;
    if (std::FILE* file = std::fopen(("/proc/" + std::to_string(process) + "/cmdline").c_str(), "re")) {
        char text[512];
        const size_t got = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[got] = '\0';
        const std::string program = BaseNameOf(text);
        const size_t first = std::strlen(text) + 1;
        const std::string next = first < got ? std::string(text + first) : std::string();
        for (const std::string& word : {program, next}) {
            if (word.empty() || (&word == &next && word[0] == '-'))
                continue;
            words += words.empty() ? "" : " ";
            for (const char c : word)
                if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f)
                    words += c;
        }
    }
    // TRANSLATORS: "numorragenerator import (process 4242)"; the second form
    // when its program cannot be seen.
    return words.empty() ? FormatString(_("process %ld"), process)
                         : FormatString(_("%s (process %ld)"), words.c_str(), process);
}

} // namespace

std::string PuzzleDirectoryLock::Acquire(const OpenFolder& folder, bool wait)
{
    Release();
    const std::string& dir = folder.path();
    // An open of its own: the lock goes with it, whatever else is closed.
    const int fd = openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FormatString(_("cannot lock the puzzle files in %s: %s"), dir.c_str(), std::strerror(errno));
    int locked = flock(fd, LOCK_EX | LOCK_NB);
    if (locked != 0 && errno == EWOULDBLOCK) {
        const std::string other = HolderText(LockHolder(fd));
        if (!wait) {
            close(fd);
            // TRANSLATORS: the second %s is the holder ("numorragenerator
            // import (process 4242)"); an flock is the system's kind of lock.
            return FormatString(_("the puzzle files in %s are in use by %s, which holds the lock on that folder "
                                  "(an flock on the folder itself); try again when it has finished, or leave out "
                                  "--no-wait to wait for it"),
                                dir.c_str(), other.c_str());
        }
        if (isatty(STDERR_FILENO))
            TellFileNote(FileNoteKind::Waiting,
                         FormatString(_("waiting for %s to finish with the puzzle files in %s..."), other.c_str(),
                                      dir.c_str()));
        while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
    }
    if (locked != 0) {
        const int error = errno;
        close(fd);
        return FormatString(_("cannot lock the puzzle files in %s: %s"), dir.c_str(), std::strerror(error));
    }
    fd_ = fd;
    return {};
}

void PuzzleDirectoryLock::Release()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}
