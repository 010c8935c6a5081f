// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/puzzle_file_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/atomic_file_writer.h"
#include "safe_files/file_paths.h"

namespace {

// Records copied from the old file to the new one at a time.
constexpr size_t RecordsPerPiece = 4096;

} // namespace

// The old descriptor is closed before the other's is taken, and the other is left at -1, so
// exactly one object closes each descriptor.
ExistingPuzzleFile& ExistingPuzzleFile::operator=(ExistingPuzzleFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        exists = other.exists;
        count = other.count;
        error = std::move(other.error);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

ExistingPuzzleFile::~ExistingPuzzleFile()
{
    if (fd_ >= 0)
        close(fd_);
}

bool ExistingPuzzleFile::Read(int64_t first, size_t n, PuzzleRecord* out) const
{
    // Bounds are checked against the count from the header: with count 10, first 8 and n 3 give 11
    // > 10, so nothing is read and errno is EINVAL.
    if (first < 0 || first + int64_t(n) > count || fd_ < 0) {
        errno = EINVAL;
        return false;
    }
    char* to = reinterpret_cast<char*>(out);
    size_t done = 0;
    const size_t want = n * sizeof(PuzzleRecord);
    while (done < want) {
        // pread may return fewer bytes than asked; the offset grows by the bytes done, so a short
        // read resumes mid-record.
        const ssize_t got = pread(fd_, to + done, want - done, off_t(PuzzleRecordOffset(first) + int64_t(done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // errno 0 is what LevelReadFailure uses to tell a shortened file from a system error.
            if (got == 0)
                errno = 0; // the file shrank under us: no error of the system's
            return false;
        }
        done += size_t(got);
    }
    return true;
}

bool ExistingPuzzleFile::IsAt(const OpenFolder& folder, const std::string& name) const
{
    struct stat read {}, named {};
    // The name is looked at without following a link: a link put there has its own inode and never
    // matches.
    if (fstatat(folder.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT && !exists;
    // Same device and inode means the name still leads to the file this descriptor reads; any
    // other fstatat error counts as a mismatch.
    return exists && fd_ >= 0 && fstat(fd_, &read) == 0 && read.st_dev == named.st_dev && read.st_ino == named.st_ino;
}

ReplacedCheck OnlyPuzzleFileOf(int level, const std::string& path)
{
    // level and path are captured by value because the check runs later, at commit, by reopening
    // whatever is at the name then.
    return [level, path](const OpenFolder& folder, const std::string& name) {
        const ExistingPuzzleFile replaced = OpenPuzzleFileForUpdate(folder, name, level);
        // An empty error covers both a sound file of this level and no file at all.
        if (replaced.error.empty())
            return std::string();
        return FormatString(_("cannot write %s: another program put a file that is not a puzzle file of its level "
                              "there while this run worked; it is left as it is"),
                            path.c_str());
    };
}

ExistingPuzzleFile OpenPuzzleFileForUpdate(const std::string& path, int level)
{
    OpenFolder folder;
    if (!folder.Open(DirectoryOf(path)).empty()) {
        ExistingPuzzleFile file;
        // The folder's error is reworded as a read failure on the file's own path.
        file.error = PathFailure(_("cannot read %s: %s"), path, folder.OpenError());
        return file;
    }
    return OpenPuzzleFileForUpdate(folder, BaseNameOf(path), level);
}

ExistingPuzzleFile OpenPuzzleFileForUpdate(const OpenFolder& folder, const std::string& name, int level)
{
    ExistingPuzzleFile file;
    const std::string path = folder.PathOf(name);
    // Never through a link, and never waiting on a pipe put in its place.
    const int fd = openat(folder.fd(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    // O_NOFOLLOW gives ELOOP when the name is a link; ENOENT leaves exists false with no error, a
    // file with nothing to extend.
    if (fd < 0) {
        if (errno == ELOOP) {
            file.exists = true;
            file.error = FormatString(_("%s: it is a symbolic link; it is left as it is (name the directory it "
                                        "leads to with --dir)"),
                                      path.c_str());
        } else if (errno != ENOENT) {
            file.error = PathFailure(_("cannot read %s: %s"), path, errno);
        }
        return file;
    }
    // The descriptor is owned from here, so a refused file still closes it when destroyed.
    file.fd_ = fd;
    file.exists = true;
    auto refuse = [&](const std::string& why) {
        file.error = FormatString(_("%s: %s; it is left as it is (check it with 'inspect')"), path.c_str(), why.c_str());
        // The file is moved out as the result; the error text carries the hint to check it with
        // 'inspect'.
        return std::move(file);
    };
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        file.error = PathFailure(_("cannot read %s: %s"), path, errno);
        return file;
    }
    if (!S_ISREG(info.st_mode))
        return refuse(_("not a regular file"));
    // A rename over this name would not change what the file's other names hold, so a file with
    // more than one name is refused.
    if (info.st_nlink > 1) {
        file.error = FormatString(_("%s: %s; it is left as it is"), path.c_str(), HardLinksProblem(path, info).c_str());
        return file;
    }
    if (info.st_size < PuzzleHeaderSize)
        return refuse(_("too short for a puzzle file header"));
    unsigned char bytes[PuzzleHeaderSize];
    // A short read sets no errno of its own; then EIO is reported.
    if (pread(fd, bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        file.error = PathFailure(_("cannot read %s: %s"), path, errno ? errno : EIO);
        return file;
    }
    const PuzzleFileHeader header = DecodePuzzleHeader(bytes);
    // Only the first problem found is shown.
    if (const std::vector<std::string> problems = PuzzleHeaderProblems(header, level); !problems.empty())
        return refuse(problems.front());
    if (!MeasurePuzzleFile(int64_t(info.st_size), header.Count).matches)
        // TRANSLATORS: "its size (1000 bytes) does not match its count of 40 puzzles".
        return refuse(FormatString(_("its size (%s) does not match its count of %s"),
                                   Counted(int64_t(info.st_size), "%lld byte", "%lld bytes").c_str(),
                                   Counted(header.Count, "%lld puzzle", "%lld puzzles").c_str()));
    // count is set only once every check has passed; a refused file keeps 0.
    file.count = header.Count;
    return file;
}

std::string LevelReadFailure(const std::string& path)
{
    // Must run straight after the failed Read, before anything else sets errno.
    if (errno != 0)
        return PathFailure(_("cannot read %s: %s"), path, errno);
    return FormatString(_("%s became shorter while this run read it (another program changed it); it is left as it "
                          "is, run again to add to it as it is now"),
                        path.c_str());
}

std::string WriteExtendedPuzzleFile(const OpenFolder& folder, const std::string& name, int level,
                                    const ExistingPuzzleFile& old, const std::vector<PuzzleRecord>& added)
{
    const std::string path = folder.PathOf(name);
    // The sum is taken in 64 bits so it cannot overflow before the check: 2147483000 old plus 1000
    // added is 2147484000, above INT32_MAX, and is refused.
    const int64_t total = old.count + int64_t(added.size());
    if (total > INT32_MAX)
        return FormatString(ngettext("%s would hold more than %d puzzle", "%s would hold more than %d puzzles",
                                     static_cast<unsigned long>(INT32_MAX)),
                            path.c_str(), int(INT32_MAX));
    AtomicFileWriter writer(folder, name);
    if (std::string error = writer.Open(); !error.empty())
        return error;
    const std::string header = EncodePuzzleHeader(level, int32_t(total));
    // The header carries the final total before any record is written.
    writer.Write(header.data(), header.size());
    // One buffer of RecordsPerPiece records is reused, so memory stays bounded: 10000 old records
    // are copied as 4096, 4096 and 1808.
    std::vector<PuzzleRecord> piece(RecordsPerPiece);
    for (int64_t first = 0; first < old.count; first += int64_t(piece.size())) {
        const size_t n = size_t(std::min<int64_t>(int64_t(piece.size()), old.count - first));
        // A failed read returns before Commit is reached.
        if (!old.Read(first, n, piece.data()))
            return LevelReadFailure(path);
        if (!writer.Write(piece.data(), n * sizeof(PuzzleRecord)))
            break;
    }
    // The added records follow the old ones, in their given order.
    if (!added.empty())
        writer.Write(added.data(), added.size() * sizeof(PuzzleRecord));
    // What is replaced must be the file read: one another program put there
    // meanwhile (the lock keeps out only the tool's own runs) is put back.
    return writer.Commit([&](const OpenFolder& in, const std::string& replaced) {
        // Commit is handed the folder and the name about to be replaced; only the file read, or
        // still no file when none existed, passes.
        if (old.IsAt(in, replaced))
            return std::string();
        return FormatString(_("cannot write %s: another program replaced it while this run worked; it is left as "
                              "it is, run again to add to it as it is now"),
                            path.c_str());
    });
}
