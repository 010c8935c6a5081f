// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/atomic_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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

std::string TemporaryPattern(const std::string& path)
{
    std::string name(TemporaryMarker);
    name += BaseNameOf(path);
    name += ".XXXXXX";
    return JoinPath(DirectoryOf(path), name);
}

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

bool NamesFile(const std::string& path, int fd)
{
    struct stat open {}, named {};
    return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Creates, opens and locks a fresh temporary file beside path; -1 on
// failure. The signal handler knows its name from the moment it exists.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        std::string pattern = TemporaryPattern(path);
        const int fd = WithInterruptsHeld([&] {
            const int created = mkostemp(pattern.data(), O_CLOEXEC);
            if (created >= 0)
                TrackTemporaryForSignals(pattern);
            return created;
        });
        if (fd < 0)
            return -1;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesFile(pattern, fd)) {
            temporary = std::move(pattern); // allocates nothing: no failure between here and the caller
            return fd;
        }
        // A cleaner took it for a dead writer's: it removes it.
        ForgetTemporaryForSignals();
        close(fd);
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
std::string TakeOverAttributes(int fd, const std::string& path, const struct stat* replaced,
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
    if (std::string error = CopyExtendedAttributes(path, fd, notes); !error.empty())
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
                names += (names.empty() ? "" : ", ") + other;
                ++found;
            }
        }
        closedir(folder);
    }
    if (found < info.st_nlink)
        names += names.empty() ? FormatString(_("%lld in other folders"), (long long)(info.st_nlink - found))
                               : FormatString(_(" and %lld in other folders"), (long long)(info.st_nlink - found));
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

std::string ReplacementProblem(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return {};
    return ReplacementProblemOf(path, info);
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

std::string AtomicFileWriter::Open()
{
    Abandon();
    error_.clear();
    // Looked at once: the file checked is the one whose attributes are kept.
    struct stat old {};
    const bool exists = lstat(path_.c_str(), &old) == 0;
    if (const std::string problem = exists ? ReplacementProblemOf(path_, old) : std::string(); !problem.empty())
        return error_ = FormatString(_("cannot write %s: %s; it is left as it is"), path_.c_str(), problem.c_str());
    fd_ = CreateTemporary(path_, temporary_);
    if (fd_ < 0)
        return error_ = PathFailure(_("cannot write into %s: %s"), DirectoryOf(path_), errno);
    if (std::string error = TakeOverAttributes(fd_, path_, exists ? &old : nullptr, notes_); !error.empty()) {
        error_ = std::move(error);
        Abandon();
    }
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

std::string AtomicFileWriter::Commit()
{
    if (fd_ < 0)
        return error_.empty() ? PathFailure(_("cannot write %s: %s"), path_, EBADF) : error_;
    if (fsync(fd_) != 0) {
        error_ = PathFailure(_("cannot write %s: %s"), path_, errno);
        Abandon();
        return error_;
    }
    // Renamed while still open and locked, so that no cleaner takes it for
    // a dead writer's in between; a rename never follows a link at path.
    if (rename(temporary_.c_str(), path_.c_str()) != 0) {
        error_ = PathFailure(_("cannot replace %s: %s"), path_, errno);
        Abandon();
        return error_;
    }
    temporary_.clear();
    ForgetTemporaryForSignals();
    close(fd_);
    fd_ = -1;
    for (const std::string& note : notes_)
        TellFileNote(FileNoteKind::Note, note);
    // Make the rename itself durable; a failure here loses nothing.
    const int dirFd = open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {};
}

void AtomicFileWriter::Abandon()
{
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        ForgetTemporaryForSignals();
        temporary_.clear();
    }
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

std::string WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    AtomicFileWriter writer(path);
    if (std::string error = writer.Open(); !error.empty())
        return error;
    writer.Write(bytes.data(), bytes.size());
    return writer.Commit();
}

std::string CheckDirectoryWritable(const std::string& dir)
{
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0)
        return PathFailure(_("cannot write into %s: %s"), dir, errno);
    if (!S_ISDIR(info.st_mode))
        return PathFailure(_("cannot write into %s: %s"), dir, ENOTDIR);
    // A file without a name, where the file system offers it: nothing to
    // remove, nothing left behind by a kill.
    if (const int unnamed = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); unnamed >= 0) {
        close(unnamed);
        return {};
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return PathFailure(_("cannot write into %s: %s"), dir, errno);
    }
    std::string temporary;
    const int fd = CreateTemporary(JoinPath(dir, ProbeName), temporary);
    if (fd < 0)
        return PathFailure(_("cannot write into %s: %s"), dir, errno);
    unlink(temporary.c_str());
    ForgetTemporaryForSignals();
    close(fd);
    return {};
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& dir, std::vector<std::string> names,
                                                const char* start)
{
    names.push_back(ProbeName);
    const uid_t user = geteuid();
    std::vector<std::string> removed;
    DIR* listing = opendir(dir.c_str());
    if (!listing)
        return removed;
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
            // Only a regular file of this user's, never through a link, only
            // when no writer holds it, and only when it holds what a writer
            // of ours writes under that name.
            const std::string path = JoinPath(dir, entryName);
            const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat info {};
            if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user &&
                flock(fd, LOCK_EX | LOCK_NB) == 0 && HoldsWhatWeWrite(fd, name == ProbeName ? nullptr : start) &&
                NamesFile(path, fd) && unlink(path.c_str()) == 0)
                removed.push_back(entryName);
            close(fd);
        }
    }
    closedir(listing);
    return removed;
}
