// Writing puzzle files so that a reader never sees half of one: the bytes go
// to a temporary file beside the target, reach the disk, and only then
// replace the target by a rename. A signal that ends the program meanwhile
// removes the temporary file on its way out.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "puzzlemaker/directory_lock.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzlemaker/removal_on_signal.h"

namespace {

// The temporary file being written, for the signal handler.
RemovalOnSignal temporaryFile;

void RemoveTemporaryAndDie(int signalNumber)
{
    // Removes the temporary file and any held lock file, then restores the default action and
    // raises the same signal again, so the process still ends with that signal's usual status
    // instead of returning into interrupted code.
    temporaryFile.RemoveFromSignal();
    RemoveHeldLockFileFromSignal();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

std::string BaseNameOf(const std::string& path)
{
    // Everything after the last slash: "/a/b/p.bin" gives "p.bin", and a path without a slash is
    // returned whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode()
{
    // The umask can only be read by setting it, so it is set, put back at once, and kept in a
    // static; with umask 022 the mode is 0666 & ~022 = 0644.
    static const mode_t mode = [] {
        const mode_t mask = umask(022);
        umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

std::string Failure(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    // Loops because write may take fewer bytes than asked; a call interrupted before writing
    // anything is retried, and any other error ends with errno left for the caller.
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

// Creates and opens a fresh temporary file beside path; -1 on failure. The
// signals are held back until the handler knows the name, so that no moment
// is left in which one would leave the file behind.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    // The temporary sits in the target's own directory, so the later rename stays on one
    // filesystem; "/a/b/p.bin" gives "/a/b/.p.bin.XXXXXX", with mkstemp filling the six Xs.
    std::string pattern = DirectoryOf(path) + "/." + BaseNameOf(path) + ".XXXXXX";
    sigset_t interrupts, previous;
    sigemptyset(&interrupts);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, signalNumber);
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous);
    const int fd = mkstemp(pattern.data());
    // Saved because restoring the signal mask below could change errno before the caller reads it.
    const int error = errno;
    if (fd >= 0) {
        temporary = pattern;
        temporaryFile.Track(temporary);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return fd;
}

void PutLittleEndian(std::string& bytes, size_t offset, uint32_t value, int size)
{
    // Least significant byte first: value 0x0102 with size 2 stores 0x02 then 0x01.
    for (int i = 0; i < size; ++i)
        bytes[offset + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string DirectoryOf(const std::string& path)
{
    // "p.bin" gives ".", "/p.bin" gives "/", "a/b/p.bin" gives "a/b".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    // An empty dir gives the name alone, and a trailing slash is not doubled: "d/" and "x" give
    // "d/x".
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string EncodePuzzleFile(int level, const std::vector<PuzzleRecord>& records)
{
    // Header layout as filled below: magic at 0-3, version at 4, level at 5, record size at 6-7,
    // count at 8-11; the records follow as their raw bytes.
    std::string bytes(size_t(PuzzleHeaderSize) + size_t(PuzzleRecordSize) * records.size(), '\0');
    std::memcpy(bytes.data(), PuzzleMagic, 4);
    bytes[4] = char(PuzzleFormatVersion);
    bytes[5] = char(level);
    PutLittleEndian(bytes, 6, uint32_t(PuzzleRecordSize), 2);
    PutLittleEndian(bytes, 8, uint32_t(records.size()), 4);
    // bytes 12-15 stay zero
    if (!records.empty())
        std::memcpy(bytes.data() + PuzzleHeaderSize, records.data(), records.size() * sizeof(PuzzleRecord));
    return bytes;
}

std::string AtomicFileWriter::Open()
{
    // Drops any earlier temporary first, so Open may be called again on the same writer.
    Abandon();
    error_.clear();
    fd_ = CreateTemporary(path_, temporary_);
    if (fd_ < 0)
        return error_ = Failure("cannot write into", DirectoryOf(path_), errno);
    // mkstemp creates the file readable by its owner only; this gives it the mode a normally
    // created file would have under the current umask.
    if (fchmod(fd_, NewFileMode()) != 0) {
        error_ = Failure("cannot set the permissions of", path_, errno);
        Abandon();
    }
    return error_;
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    // After a failure the descriptor is -1, so later writes do nothing and the first error stays
    // in error_ for Commit to return.
    if (fd_ < 0)
        return false;
    if (!WriteAll(fd_, std::string_view(static_cast<const char*>(data), size))) {
        error_ = Failure("cannot write", path_, errno);
        Abandon();
        return false;
    }
    return true;
}

std::string AtomicFileWriter::Commit()
{
    // EBADF is reported only when Open was never called; otherwise the stored failure is returned.
    if (fd_ < 0)
        return error_.empty() ? Failure("cannot write", path_, EBADF) : error_;
    // The data must be on disk before the rename, or after a crash the target's name could point
    // at an incomplete file.
    if (fsync(fd_) != 0) {
        error_ = Failure("cannot write", path_, errno);
        Abandon();
        return error_;
    }
    const int fd = fd_;
    // Cleared before close so that Abandon, called on failure, does not close the same descriptor
    // a second time.
    fd_ = -1;
    if (close(fd) != 0) {
        error_ = Failure("cannot write", path_, errno);
        Abandon();
        return error_;
    }
    if (rename(temporary_.c_str(), path_.c_str()) != 0) {
        error_ = Failure("cannot replace", path_, errno);
        Abandon();
        return error_;
    }
    // The file now lives under path, so neither Abandon nor the signal handler may unlink the old
    // temporary name any longer.
    temporary_.clear();
    temporaryFile.Forget();
    // Make the rename itself durable; a failure here loses nothing.
    const int dirFd = open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {};
}

void AtomicFileWriter::Abandon()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporaryFile.Forget();
        temporary_.clear();
    }
}

std::string WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    AtomicFileWriter writer(path);
    if (std::string error = writer.Open(); !error.empty())
        return error;
    // A failed write is not checked here: it leaves the writer closed with its error, which Commit
    // then returns.
    writer.Write(bytes.data(), bytes.size());
    return writer.Commit();
}

std::string CheckDirectoryWritable(const std::string& dir)
{
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0)
        return Failure("cannot write into", dir, errno);
    if (!S_ISDIR(info.st_mode))
        return Failure("cannot write into", dir, ENOTDIR);
    std::string temporary;
    // Creating and removing a real file is what proves the directory accepts new files; stat alone
    // does not show the permission.
    const int fd = CreateTemporary(JoinPath(dir, "probe"), temporary);
    if (fd < 0)
        return Failure("cannot write into", dir, errno);
    close(fd);
    unlink(temporary.c_str());
    // CreateTemporary registered the probe with the signal handler, so it must be forgotten once
    // unlinked.
    temporaryFile.Forget();
    return {};
}

void InstallInterruptCleanup()
{
    NewFileMode(); // reads the umask now, while there is one thread
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndDie;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
}

ExistingPuzzleFile& ExistingPuzzleFile::operator=(ExistingPuzzleFile&& other) noexcept
{
    if (this != &other) {
        // The descriptor held before is closed, and other is left at -1, so exactly one object
        // closes the taken descriptor.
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
    // The range [first, first + n) must lie within the validated count; first + n equal to count
    // is allowed.
    if (first < 0 || first + int64_t(n) > count || fd_ < 0) {
        errno = EINVAL;
        return false;
    }
    char* to = reinterpret_cast<char*>(out);
    size_t done = 0;
    const size_t want = n * sizeof(PuzzleRecord);
    while (done < want) {
        const ssize_t got =
            pread(fd_, to + done, want - done, off_t(PuzzleHeaderSize + first * int64_t(sizeof(PuzzleRecord)) + int64_t(done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the file shrank under us
            return false;
        }
        done += size_t(got);
    }
    return true;
}

ExistingPuzzleFile OpenPuzzleFileForUpdate(const std::string& path, int level)
{
    ExistingPuzzleFile file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is not an error: exists stays false and count 0, so the caller starts a
        // new file.
        if (errno != ENOENT)
            file.error = Failure("cannot read", path, errno);
        return file;
    }
    file.fd_ = fd;
    file.exists = true;
    // Refusals keep exists true and the file untouched, and tell the user so in the message.
    auto refuse = [&](const std::string& why) {
        file.error = path + ": " + why + "; it is left as it is (check it with 'inspect')";
        return std::move(file);
    };
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        file.error = Failure("cannot read", path, errno);
        return file;
    }
    if (!S_ISREG(info.st_mode))
        return refuse("not a regular file");
    PuzzleFileHeader header{};
    if (info.st_size < PuzzleHeaderSize)
        return refuse("too short for a puzzle file header");
    if (pread(fd, &header, sizeof header, 0) != ssize_t(sizeof header)) {
        file.error = Failure("cannot read", path, errno ? errno : EIO);
        return file;
    }
    if (std::memcmp(header.Magic, PuzzleMagic, 4) != 0)
        return refuse("not a puzzle file (no NMRA signature)");
    if (header.Version != PuzzleFormatVersion)
        return refuse("format version " + std::to_string(header.Version) + " is not 1");
    if (header.Level != level)
        return refuse("its header says level " + std::to_string(header.Level) + ", not " + std::to_string(level));
    if (header.RecordSize != PuzzleRecordSize)
        return refuse("record size " + std::to_string(header.RecordSize) + " is not 164");
    // Computed in 64 bits so a large count cannot overflow; a file with any trailing or missing
    // bytes is refused.
    const int64_t expected = int64_t(PuzzleHeaderSize) + int64_t(PuzzleRecordSize) * header.Count;
    if (header.Count < 0 || int64_t(info.st_size) != expected)
        return refuse("its size (" + std::to_string(info.st_size) + " bytes) does not match its count of " +
                      std::to_string(header.Count) + " puzzles");
    file.count = header.Count;
    return file;
}

std::string WriteExtendedPuzzleFile(const std::string& path, int level, const ExistingPuzzleFile& old,
                                    const std::vector<PuzzleRecord>& added)
{
    const int64_t total = old.count + int64_t(added.size());
    // The count is stored in the header's four-byte field.
    if (total > INT32_MAX)
        return path + " would hold more than " + std::to_string(INT32_MAX) + " puzzles";
    AtomicFileWriter writer(path);
    if (std::string error = writer.Open(); !error.empty())
        return error;
    std::string header = EncodePuzzleFile(level, {});
    // The header is encoded for zero records and its count at offset 8 then set to the new total.
    PutLittleEndian(header, 8, uint32_t(total), 4);
    writer.Write(header.data(), header.size());
    // Old records are copied in pieces of 4096 to keep memory bounded; they are read through the
    // descriptor opened earlier, which still refers to the old file whichever file later takes its
    // name. A count of 5000 copies 4096, then 904.
    std::vector<PuzzleRecord> piece(4096);
    for (int64_t first = 0; first < old.count; first += int64_t(piece.size())) {
        const size_t n = size_t(std::min<int64_t>(int64_t(piece.size()), old.count - first));
        if (!old.Read(first, n, piece.data()))
            return Failure("cannot read", path, errno);
        if (!writer.Write(piece.data(), n * sizeof(PuzzleRecord)))
            break;
    }
    if (!added.empty())
        writer.Write(added.data(), added.size() * sizeof(PuzzleRecord));
    return writer.Commit();
}

LoadedPuzzleFile LoadPuzzleFileForUpdate(const std::string& path, int level)
{
    LoadedPuzzleFile loaded;
    ExistingPuzzleFile file = OpenPuzzleFileForUpdate(path, level);
    loaded.exists = file.exists;
    loaded.error = file.error;
    // An error or an empty file leaves records empty; exists still tells a new file from an empty
    // one.
    if (!file.error.empty() || file.count == 0)
        return loaded;
    try {
        // A count too large to hold in memory is reported as an error instead of ending the
        // program.
        loaded.records.resize(size_t(file.count));
    } catch (const std::bad_alloc&) {
        loaded.error = path + ": not enough memory for its " + std::to_string(file.count) + " puzzles";
        return loaded;
    }
    if (!file.Read(0, loaded.records.size(), loaded.records.data())) {
        loaded.error = Failure("cannot read", path, errno);
        loaded.records.clear();
    }
    return loaded;
}

// The string keeps all 81 bytes, zeros included, because its length is given explicitly.
std::string GivensKey(const uint8_t givens[81]) { return std::string(reinterpret_cast<const char*>(givens), 81); }
