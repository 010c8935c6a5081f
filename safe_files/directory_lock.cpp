// SPDX-License-Identifier: GPL-3.0-or-later
// The lock is an flock on a file in the directory. The file is removed when
// the lock is let go, so a directory holds nothing of it between runs; a run
// that got the lock on a file that has just been removed (it opened the file
// before the holder removed it) sees that the name now leads elsewhere and
// tries again, so two runs never hold locks on two different files.
#include "safe_files/directory_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/file_paths.h"
#include "safe_files/removal_on_signal.h"
#include "safe_files/tool_messages.h"

namespace {

RemovalOnSignal heldLock;

// What the holder wrote into the lock file about itself.
std::string HolderOf(int fd)
{
    char text[256];
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    std::string holder;
    for (ssize_t i = 0; i < got; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            break;
        if (c >= 0x20 && c < 0x7f)
            holder += char(c);
    }
    return holder.empty() ? FormatString(_("another %s run"), ToolName) : holder;
}

bool SameFile(int fd, const std::string& path)
{
    struct stat open {}, named {};
    return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Opens (creating it when missing) the lock file, or explains why not. A
// planted link is never followed, a pipe never waited on, and a file with a
// second name (a hard link to someone's file) never written to.
int OpenLockFile(const std::string& path, const std::string& dir, std::string& error)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const std::string why =
            errno == ELOOP
                ? FormatString(_("%s is a symbolic link; it is left as it is (remove it if no run is going on)"),
                               path.c_str())
                : (errno == EISDIR ? FormatString(_("%s is a directory; it is left as it is"), path.c_str())
                                   : std::string(std::strerror(errno)));
        error = FormatString(_("cannot lock the puzzle files in %s: %s"), dir.c_str(), why.c_str());
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        const bool regular = S_ISREG(info.st_mode);
        close(fd);
        const std::string why =
            regular ? FormatString(_("%s has another name (a hard link); it is left as it is (remove it if no run is "
                                     "going on)"),
                                   path.c_str())
                    : FormatString(_("%s is not a regular file; it is left as it is (remove it if no run is going on)"),
                                   path.c_str());
        error = FormatString(_("cannot lock the puzzle files in %s: %s"), dir.c_str(), why.c_str());
        return -1;
    }
    return fd;
}

} // namespace

std::string PuzzleDirectoryLock::Acquire(const std::string& dir, const std::string& holder, bool wait)
{
    Release();
    const std::string path = JoinPath(dir, PuzzleLockFileName);
    bool announced = false;
    for (;;) {
        std::string error;
        const int fd = OpenLockFile(path, dir, error);
        if (fd < 0)
            return error;
        int locked = flock(fd, LOCK_EX | LOCK_NB);
        if (locked != 0 && errno == EWOULDBLOCK) {
            const std::string other = HolderOf(fd);
            if (!wait) {
                close(fd);
                return FormatString(_("the puzzle files in %s are in use by %s; try again when it has finished, or "
                                      "leave out --no-wait to wait for it"),
                                    dir.c_str(), other.c_str());
            }
            if (!announced && isatty(STDERR_FILENO)) {
                Say(FormatString(_("waiting for %s to finish with the puzzle files in %s..."), other.c_str(),
                                 dir.c_str()));
                announced = true;
            }
            while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
        }
        if (locked != 0) {
            const int error = errno;
            close(fd);
            return FormatString(_("cannot lock the puzzle files in %s: %s"), dir.c_str(), std::strerror(error));
        }
        if (!SameFile(fd, path)) {
            close(fd); // its holder removed it on the way out
            continue;
        }
        fd_ = fd;
        path_ = path;
        heldLock.Track(path_);
        const std::string about =
            std::string(ToolName) + " " + holder + " (process " + std::to_string(getpid()) + ")\n";
        if (ftruncate(fd_, 0) == 0 && pwrite(fd_, about.data(), about.size(), 0) < 0) {
            // Only the message of a waiting run misses the name.
        }
        return {};
    }
}

void PuzzleDirectoryLock::Release()
{
    if (fd_ < 0)
        return;
    heldLock.Forget();
    unlink(path_.c_str()); // still held: no other run can be using this file yet
    close(fd_);
    fd_ = -1;
    path_.clear();
}

void RemoveHeldLockFileFromSignal()
{
    heldLock.RemoveFromSignal();
}
