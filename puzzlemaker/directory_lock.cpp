// The lock is an flock on a file in the directory. The file is removed when
// the lock is let go, so a directory holds nothing of it between runs; a run
// that got the lock on a file that has just been removed (it opened the file
// before the holder removed it) sees that the name now leads elsewhere and
// tries again, so two runs never hold locks on two different files.
#include "puzzlemaker/directory_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "puzzlemaker/puzzlemaker.h"
#include "puzzlemaker/removal_on_signal.h"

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
    return holder.empty() ? "another numorragenerator run" : holder;
}

bool SameFile(int fd, const std::string& path)
{
    struct stat open {}, named {};
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

std::string PuzzleDirectoryLock::Acquire(const std::string& dir, const std::string& holder, bool wait)
{
    Release();
    const std::string path = JoinPath(dir, PuzzleLockFileName);
    bool announced = false;
    for (;;) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return "cannot lock the puzzle files in " + dir + ": " + std::strerror(errno);
        int locked = flock(fd, LOCK_EX | LOCK_NB);
        if (locked != 0 && errno == EWOULDBLOCK) {
            const std::string other = HolderOf(fd);
            if (!wait) {
                close(fd);
                return "the puzzle files in " + dir + " are in use by " + other +
                       "; try again when it has finished, or leave out --no-wait to wait for it";
            }
            if (!announced && isatty(STDERR_FILENO)) {
                std::fprintf(stderr, "numorragenerator: waiting for %s to finish with the puzzle files in %s...\n",
                             other.c_str(), dir.c_str());
                announced = true;
            }
            while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
        }
        if (locked != 0) {
            const int error = errno;
            close(fd);
            return "cannot lock the puzzle files in " + dir + ": " + std::strerror(error);
        }
        if (!SameFile(fd, path)) {
            close(fd); // its holder removed it on the way out
            continue;
        }
        fd_ = fd;
        path_ = path;
        heldLock.Track(path_);
        const std::string about = "numorragenerator " + holder + " (process " + std::to_string(getpid()) + ")\n";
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

std::vector<std::string> RemoveStaleTemporaries(const std::string& dir, const std::vector<std::string>& names)
{
    std::vector<std::string> removed;
    DIR* listing = opendir(dir.c_str());
    if (!listing)
        return removed;
    while (const dirent* entry = readdir(listing)) {
        const std::string entryName = entry->d_name;
        for (const std::string& name : names) {
            // mkstemp's six letters or digits after ".NAME."
            const std::string prefix = "." + name + ".";
            if (entryName.size() != prefix.size() + 6 || entryName.compare(0, prefix.size(), prefix) != 0)
                continue;
            bool suffixFits = true;
            for (size_t i = prefix.size(); i < entryName.size(); ++i)
                suffixFits = suffixFits && std::isalnum(static_cast<unsigned char>(entryName[i]));
            if (suffixFits && unlink(JoinPath(dir, entryName).c_str()) == 0)
                removed.push_back(entryName);
        }
    }
    closedir(listing);
    return removed;
}

void RemoveHeldLockFileFromSignal()
{
    heldLock.RemoveFromSignal();
}
