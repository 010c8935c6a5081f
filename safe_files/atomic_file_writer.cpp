// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/atomic_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/extended_attributes.h"
#include "safe_files/file_notes.h"
#include "safe_files/file_paths.h"
#include "safe_files/interrupt_cleanup.h"

namespace {

// A writer may lose its fresh temporary to a cleaner in the moment before it
// locks it; it then makes another, a few times at most.
constexpr int TemporaryAttempts = 8;

// Every temporary's name starts with this marker, which no file a person
// names by hand carries, followed by the target's name and mkstemp's six
// letters or digits: ".numorragenerator-tmp.makkelijk.nmp.Ab12Cd".
constexpr std::string_view TemporaryMarker = ".numorragenerator-tmp.";
// The writability probe's temporary, where the file system offers no file
// without a name, stands for this name.
constexpr const char* ProbeName = "probe";

// A fresh temporary's name for the file name: the marker, the name, and six
// random letters or digits, as mkstemp makes them.
std::string TemporaryName(const std::string& name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        // Without the kernel's randomness: the clock and the process.
        static unsigned counter = 0;
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long mixed = (unsigned long long)now.tv_nsec * 0x9E3779B97F4A7C15ull ^
                                   (unsigned long long)getpid() << 20 ^ ++counter;
        for (unsigned char& byte : random) {
            byte = (unsigned char)(mixed >> 56);
            mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
        }
    }
    std::string made(TemporaryMarker);
    made += name;
    made += '.';
    for (const unsigned char byte : random)
        made += Letters[byte % (sizeof Letters - 1)];
    return made;
}

// Whether the file system keeps no extended attributes, from the error of a call.
bool NoAttributes(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The file a name holds, marked as a temporary of the writer's for as long
// as the object lives, when check lets it be replaced; unmarked again at the
// end unless Gone says that it was removed.
class MarkedAhead {
public:
    MarkedAhead(const OpenFolder& folder, const std::string& name, const ReplacedCheck& check)
    {
        fd_ = openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat info {};
        if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || !Lets(folder, name, check) ||
            fsetxattr(fd_, TemporaryMark, "1", 1, XATTR_CREATE) != 0) {
            // Not marked: a user's file that carries the mark already keeps it.
            Release();
        }
    }
    MarkedAhead(const MarkedAhead&) = delete;
    MarkedAhead& operator=(const MarkedAhead&) = delete;
    ~MarkedAhead()
    {
        if (fd_ >= 0 && !gone_)
            fremovexattr(fd_, TemporaryMark);
        Release();
    }
    void Gone() const { gone_ = true; }

private:
    static bool Lets(const OpenFolder& folder, const std::string& name, const ReplacedCheck& check)
    {
        try {
            return check(folder, name).empty();
        } catch (...) { // out of memory to look: left unmarked
            return false;
        }
    }
    void Release()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    mutable bool gone_ = false;
};

// What a dead writer's temporary can hold: nothing yet, or the start of the
// kind of file its name says (start; none for the probe). Anything else
// under the marker's name is not ours.
bool HoldsWhatWeWrite(int fd, const char* start)
{
    char bytes[8] = {};
    const size_t want = start ? std::strlen(start) : 0;
    // At least one byte, so that an empty file is told from one that is not.
    const ssize_t got = pread(fd, bytes, std::clamp<size_t>(want, 1, sizeof bytes), 0);
    if (got == 0)
        return true; // empty: a writer killed before it wrote
    return start && got > 0 && size_t(got) == want && std::memcmp(bytes, start, want) == 0;
}

// The mode of a new file: 0666 less the umask, read at start-up while there
// is one thread (umask() can only be read by setting it).
mode_t ReadNewFileMode()
{
    const mode_t mask = umask(022);
    umask(mask);
    return mode_t(0666 & ~mask);
}
const mode_t newFileMode = ReadNewFileMode();

bool WriteAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

// Whether name in the folder dirFd is still the file open as fd; false
// with errno 0 when it names another file or none, with errno when a call
// failed.
bool NamesFile(int dirFd, const std::string& name, int fd)
{
    struct stat open {}, named {};
    if (fstat(fd, &open) != 0)
        return false;
    if (fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            errno = 0;
        return false;
    }
    errno = 0;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Makes, opens, locks and marks a fresh temporary file for name in the
// folder dirFd; -1 with errno on failure, when nothing of it is left. The
// signal handler knows its name from the moment it exists.
int CreateTemporary(int dirFd, const std::string& name, std::string& temporary)
{
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        std::string candidate = TemporaryName(name);
        const int fd = WithInterruptsHeld([&] {
            const int created =
                openat(dirFd, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (created >= 0)
                TrackTemporaryForSignals(dirFd, candidate);
            return created;
        });
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        // Made with O_EXCL: it is this run's to remove, whatever fails now.
        // (No cleaner removes it, unmarked; where there are no marks, one
        // may remove it while it is still empty and unlocked: then another.)
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool marked = locked && (fsetxattr(fd, TemporaryMark, "1", 1, 0) == 0 || NoAttributes(errno));
        const bool named = marked && NamesFile(dirFd, candidate, fd);
        if (named) {
            temporary = std::move(candidate); // allocates nothing: no failure between here and the caller
            return fd;
        }
        const int error = errno;
        const bool taken = marked && error == 0; // removed by a cleaner meanwhile
        if (!taken)
            unlinkat(dirFd, candidate.c_str(), 0);
        ForgetTemporaryForSignals();
        close(fd);
        if (!taken && error != EWOULDBLOCK) {
            errno = error;
            return -1;
        }
    }
    errno = EAGAIN;
    return -1;
}

std::string UserName(uid_t uid)
{
    const passwd* user = getpwuid(uid);
    return user ? std::string(user->pw_name) : FormatString(_("user %lld"), (long long)uid);
}

std::string GroupName(gid_t gid)
{
    const group* found = getgrgid(gid);
    return found ? std::string(found->gr_name) : FormatString(_("group %lld"), (long long)gid);
}

// Gives the temporary what the file it replaces has (replaced: that file's
// lstat, null when there is none): its owner and group where the process may
// (notes say what could not be kept), its mode, and its extended attributes,
// the access control list among them.
std::string TakeOverAttributes(int fd, const std::string& path, const struct stat* replaced, int oldFd,
                               std::vector<std::string>& notes)
{
    if (!replaced)
        return fchmod(fd, newFileMode) == 0 ? std::string() : PathFailure(_("cannot set the permissions of %s: %s"), path, errno);
    const struct stat& old = *replaced;
    struct stat made {};
    if (fstat(fd, &made) != 0)
        return PathFailure(_("cannot write %s: %s"), path, errno);
    // Owner first: a change of owner may clear the set-id bits of the mode.
    if (old.st_uid != made.st_uid || old.st_gid != made.st_gid) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root gives a file away; the group too needs membership.
            if (old.st_uid != made.st_uid)
                notes.push_back(FormatString(_("%s now belongs to %s, no longer to %s (only root can give a file away)"),
                                             path.c_str(), UserName(made.st_uid).c_str(), UserName(old.st_uid).c_str()));
            if (old.st_gid != made.st_gid && fchown(fd, uid_t(-1), old.st_gid) != 0)
                notes.push_back(FormatString(_("%s now has the group %s, no longer %s (only a member of a group can "
                                               "give it a file)"),
                                             path.c_str(), GroupName(made.st_gid).c_str(), GroupName(old.st_gid).c_str()));
        }
    }
    // The old file is read through its descriptor, where /proc shows it.
    char source[64];
    std::snprintf(source, sizeof source, "/proc/self/fd/%d", oldFd);
    if (std::string error = CopyExtendedAttributes(path, access(source, F_OK) == 0 ? source : path, fd, notes);
        !error.empty())
        return error;
    // The mode last: with an ACL its group bits are the ACL's mask, which
    // the old mode holds; without one, nothing inherited is left to alter it.
    if (fchmod(fd, old.st_mode & 07777) != 0)
        return PathFailure(_("cannot set the permissions of %s: %s"), path, errno);
    return {};
}

// The other names of a file with hard links that its folder holds, and a
// count of those elsewhere.
std::string OtherNames(const std::string& path, const struct stat& info)
{
    std::string names;
    nlink_t found = 1;
    if (DIR* folder = opendir(DirectoryOf(path).c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string other = JoinPath(DirectoryOf(path), entry->d_name);
            struct stat same {};
            if (entry->d_ino == info.st_ino && entry->d_name != BaseNameOf(path) &&
                lstat(other.c_str(), &same) == 0 && same.st_dev == info.st_dev && same.st_ino == info.st_ino) {
                names += (names.empty() ? "" : ListSeparator()) + other;
                ++found;
            }
        }
        closedir(folder);
    }
    if (found < info.st_nlink)
        names += names.empty() ? Counted(int64_t(info.st_nlink - found), "%lld in another folder", "%lld in other folders")
                               : Counted(int64_t(info.st_nlink - found), " and %lld in another folder",
                                         " and %lld in other folders");
    return names;
}

} // namespace

std::string ReplacementProblemOf(const std::string& path, const struct stat& info)
{
    if (S_ISLNK(info.st_mode))
        return _("it is a symbolic link");
    if (S_ISDIR(info.st_mode))
        return _("it is a directory");
    if (!S_ISREG(info.st_mode))
        return _("it is not a regular file");
    if (info.st_nlink > 1)
        return HardLinksProblem(path, info);
    return {};
}

std::string ReplacementProblem(const OpenFolder& folder, const std::string& name)
{
    struct stat info {};
    if (fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return ReplacementProblemOf(folder.PathOf(name), info);
}

std::string ReplacementProblem(const std::string& path)
{
    OpenFolder folder;
    if (!folder.Open(DirectoryOf(path)).empty())
        return {}; // what is wrong with the folder is for the writer to say
    return ReplacementProblem(folder, BaseNameOf(path));
}

std::string HardLinksProblem(const std::string& path, const struct stat& info)
{
    // A replacement would part the names: the others would keep the old
    // content, unseen by whoever reads them.
    // TRANSLATORS: the first %s lists the other names; the rest is a command.
    return FormatString(_("it has other names (hard links: %s), which a replacement would part from it; keep one "
                          "name, or first make it a file of its own (cp %s %s.copy && mv %s.copy %s)"),
                        OtherNames(path, info).c_str(), path.c_str(), path.c_str(), path.c_str(), path.c_str());
}

AtomicFileWriter::AtomicFileWriter(const OpenFolder& folder, std::string name)
    : folder_(folder), name_(std::move(name)), path_(folder.PathOf(name_))
{
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : name_(BaseNameOf(path)), path_(path)
{
    error_ = folder_.Open(DirectoryOf(path));
}

std::string AtomicFileWriter::Open()
{
    Abandon();
    if (!folder_.IsOpen())
        return error_.empty() ? error_ = PathFailure(_("cannot write into %s: %s"), folder_.path(),
                                                     folder_.OpenError() ? folder_.OpenError() : EBADF)
                              : error_;
    error_.clear();
    // Looked at once, on a descriptor that never follows a link: the file
    // checked is the one whose attributes are kept.
    const int oldFd = openat(folder_.fd(), name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat old {};
    if (oldFd < 0 && errno != ENOENT)
        return error_ = PathFailure(_("cannot write %s: %s"), path_, errno);
    if (oldFd >= 0 && fstat(oldFd, &old) != 0) {
        error_ = PathFailure(_("cannot write %s: %s"), path_, errno);
        close(oldFd);
        return error_;
    }
    const bool exists = oldFd >= 0;
    if (const std::string problem = exists ? ReplacementProblemOf(path_, old) : std::string(); !problem.empty()) {
        close(oldFd);
        return error_ = FormatString(_("cannot write %s: %s; it is left as it is"), path_.c_str(), problem.c_str());
    }
    fd_ = CreateTemporary(folder_.fd(), name_, temporary_);
    if (fd_ < 0) {
        error_ = PathFailure(_("cannot write into %s: %s"), folder_.path(), errno);
    } else if (std::string error = TakeOverAttributes(fd_, path_, exists ? &old : nullptr, oldFd, notes_);
               !error.empty()) {
        error_ = std::move(error);
        Abandon();
    }
    if (oldFd >= 0)
        close(oldFd);
    return error_;
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    if (fd_ < 0)
        return false;
    if (!WriteAll(fd_, std::string_view(static_cast<const char*>(data), size))) {
        error_ = PathFailure(_("cannot write %s: %s"), path_, errno);
        Abandon();
        return false;
    }
    return true;
}

// Puts the temporary in the file's place; an empty text once it is there
// (the temporary's name then gone), or the error.
std::string AtomicFileWriter::Replace(const ReplacedCheck& check)
{
    const int dirFd = folder_.fd();
    const char* temporary = temporary_.c_str();
    const char* name = name_.c_str();
    if (!check) // a rename never follows a link at the name
        return renameat(dirFd, temporary, dirFd, name) == 0 ? std::string()
                                                             : PathFailure(_("cannot replace %s: %s"), path_, errno);
    // The two names exchanged, and from that moment on what the temporary's
    // name holds is never removed by a signal, whatever it is: one step
    // that no signal divides. Returns 0 or the error.
    const auto exchange = [&](bool track) {
        return WithInterruptsHeld([&] {
            if (renameat2(dirFd, temporary, dirFd, name, RENAME_EXCHANGE) != 0)
                return errno;
            if (track)
                TrackTemporaryForSignals(dirFd, temporary_);
            else
                ForgetTemporaryForSignals();
            return 0;
        });
    };
    // What the name holds, when the check lets it go, carries the writer's
    // mark before the exchange: a run killed between the exchange and the
    // removal leaves it marked under the temporary's name, where the next
    // run's clean-up takes it. Taken off again unless it went.
    const MarkedAhead marked(folder_, name_, check);
    // A few turns at most: a file that appears under the name just after it
    // was found missing is exchanged with on the next turn.
    for (int turn = 0; turn < 4; ++turn) {
        const int error = exchange(false);
        if (error == 0) {
            std::string refused;
            try {
                refused = check(folder_, temporary_);
            } catch (...) { // out of memory to look: what came back goes back
                if (exchange(true) != 0)
                    temporary_.clear(); // the replaced file stays under that name, never removed
                throw;
            }
            if (refused.empty()) {
                unlinkat(dirFd, temporary, 0); // the file replaced
                marked.Gone();
                return {};
            }
            if (const int back = exchange(true); back != 0) {
                const std::string moved = folder_.PathOf(temporary_);
                temporary_.clear(); // the user's now: never removed
                // TRANSLATORS: the first %s is why the file may not be
                // replaced; it now has the temporary's name (the second %s).
                return FormatString(_("%s; it was moved to %s and could not be put back (%s): rename it to %s"),
                                    refused.c_str(), moved.c_str(), std::strerror(back),
                                    path_.c_str());
            }
            return refused;
        }
        // A file system that cannot exchange (or a sandbox that forbids
        // it): look, then rename.
        if (error == EINVAL || error == ENOSYS || error == EPERM) {
            if (std::string refused = check(folder_, name_); !refused.empty())
                return refused;
            return renameat(dirFd, temporary, dirFd, name) == 0 ? std::string()
                                                                 : PathFailure(_("cannot replace %s: %s"), path_, errno);
        }
        if (error != ENOENT)
            return PathFailure(_("cannot replace %s: %s"), path_, error);
        if (renameat2(dirFd, temporary, dirFd, name, RENAME_NOREPLACE) == 0)
            return {};
        if (errno != EEXIST)
            return PathFailure(_("cannot replace %s: %s"), path_, errno);
    }
    return PathFailure(_("cannot replace %s: %s"), path_, EBUSY);
}

std::string AtomicFileWriter::Commit(const ReplacedCheck& check)
{
    if (fd_ < 0)
        return error_.empty() ? PathFailure(_("cannot write %s: %s"), path_, EBADF) : error_;
    if (fsync(fd_) != 0) {
        error_ = PathFailure(_("cannot write %s: %s"), path_, errno);
        Abandon();
        return error_;
    }
    // Renamed while still open, locked and marked, so that no cleaner takes
    // it for a dead writer's in between.
    error_ = Replace(check);
    if (!error_.empty()) {
        Abandon();
        return error_;
    }
    ForgetTemporaryForSignals();
    temporary_.clear();
    // The file is in place: nothing from here on fails the run. The mark is
    // for temporaries only (one left by a kill just now is harmless: no
    // cleaner looks at the file's own name).
    fremovexattr(fd_, TemporaryMark);
    close(fd_);
    fd_ = -1;
    try {
        for (const std::string& note : notes_)
            TellFileNote(FileNoteKind::Note, note);
    } catch (...) { // out of memory for a note: the file is written all the same
    }
    // Make the rename itself durable; a failure here loses nothing.
    fsync(folder_.fd());
    return {};
}

void AtomicFileWriter::Abandon()
{
    if (!temporary_.empty()) {
        unlinkat(folder_.fd(), temporary_.c_str(), 0);
        ForgetTemporaryForSignals();
        temporary_.clear();
    }
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

std::string WriteFileAtomically(const OpenFolder& folder, const std::string& name, const std::string& bytes)
{
    AtomicFileWriter writer(folder, name);
    if (std::string error = writer.Open(); !error.empty())
        return error;
    writer.Write(bytes.data(), bytes.size());
    return writer.Commit();
}

std::string WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    AtomicFileWriter writer(path);
    if (std::string error = writer.Open(); !error.empty())
        return error;
    writer.Write(bytes.data(), bytes.size());
    return writer.Commit();
}

std::string CheckDirectoryWritable(const OpenFolder& folder)
{
    struct stat info {};
    if (fstat(folder.fd(), &info) != 0)
        return PathFailure(_("cannot write into %s: %s"), folder.path(), errno);
    // A file without a name, where the file system offers it: nothing to
    // remove, nothing left behind by a kill.
    if (const int unnamed = openat(folder.fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); unnamed >= 0) {
        close(unnamed);
        return {};
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return PathFailure(_("cannot write into %s: %s"), folder.path(), errno);
    }
    std::string temporary;
    const int fd = CreateTemporary(folder.fd(), ProbeName, temporary);
    if (fd < 0)
        return PathFailure(_("cannot write into %s: %s"), folder.path(), errno);
    unlinkat(folder.fd(), temporary.c_str(), 0);
    ForgetTemporaryForSignals();
    close(fd);
    return {};
}

std::string CheckDirectoryWritable(const std::string& dir)
{
    OpenFolder folder;
    if (std::string error = folder.Open(dir); !error.empty())
        return error;
    return CheckDirectoryWritable(folder);
}

namespace {

// Whether the file open as fd, of info, is what a dead writer of ours left:
// marked, or where no file carries marks, empty; of this user's; unlocked.
bool LeftByDeadWriter(int fd, const struct stat& info, const char* start)
{
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid())
        return false;
    const bool marked = fgetxattr(fd, TemporaryMark, nullptr, 0) >= 0;
    if (!marked && !(NoAttributes(errno) && info.st_size == 0))
        return false;
    return flock(fd, LOCK_EX | LOCK_NB) == 0 && HoldsWhatWeWrite(fd, start);
}

} // namespace

std::vector<std::string> RemoveStaleTemporaries(const OpenFolder& folder, std::vector<std::string> names,
                                                const char* start)
{
    names.push_back(ProbeName);
    std::vector<std::string> removed;
    // A listing of its own, so that the folder's descriptor keeps its place.
    const int listingFd = openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listingFd >= 0 ? fdopendir(listingFd) : nullptr;
    if (!listing) {
        if (listingFd >= 0)
            close(listingFd);
        return removed;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string entryName = entry->d_name;
        for (const std::string& name : names) {
            // mkstemp's six letters or digits after the marker and "NAME."
            const std::string prefix = std::string(TemporaryMarker) + name + ".";
            if (entryName.size() != prefix.size() + 6 || entryName.compare(0, prefix.size(), prefix) != 0)
                continue;
            bool suffixFits = true;
            for (size_t i = prefix.size(); i < entryName.size(); ++i)
                suffixFits = suffixFits && std::isalnum(static_cast<unsigned char>(entryName[i]));
            if (!suffixFits)
                continue;
            // Never through a link, and only while it is still the file
            // looked at.
            const int fd = openat(folder.fd(), entryName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
                                                                      O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat info {};
            if (fstat(fd, &info) == 0 && LeftByDeadWriter(fd, info, name == ProbeName ? nullptr : start) &&
                NamesFile(folder.fd(), entryName, fd) && unlinkat(folder.fd(), entryName.c_str(), 0) == 0)
                removed.push_back(entryName);
            close(fd);
        }
    }
    closedir(listing);
    return removed;
}
