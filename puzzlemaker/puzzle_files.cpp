// Writing puzzle files so that a reader never sees half of one: the bytes go
// to a temporary file beside the target, reach the disk, and only then
// replace the target by a rename. A signal that ends the program meanwhile
// removes the temporary file on its way out.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "puzzlemaker/puzzlemaker.h"

namespace {

// The temporary file being written, for the signal handler.
char TemporaryPath[PATH_MAX + 1];
volatile sig_atomic_t TemporaryActive = 0;

void RemoveTemporaryAndDie(int signalNumber)
{
    if (TemporaryActive)
        unlink(TemporaryPath);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void TrackTemporary(const std::string& path)
{
    if (path.size() > PATH_MAX)
        return;
    std::memcpy(TemporaryPath, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    TemporaryActive = 1;
}

void ForgetTemporary()
{
    TemporaryActive = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode()
{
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

bool WriteAll(int fd, const std::string& bytes)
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

// Creates and opens a fresh temporary file beside path; -1 on failure. The
// signals are held back until the handler knows the name, so that no moment
// is left in which one would leave the file behind.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    std::string pattern = DirectoryOf(path) + "/." + BaseNameOf(path) + ".XXXXXX";
    sigset_t interrupts, previous;
    sigemptyset(&interrupts);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, signalNumber);
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous);
    const int fd = mkstemp(pattern.data());
    const int error = errno;
    if (fd >= 0) {
        temporary = pattern;
        TrackTemporary(temporary);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return fd;
}

// The whole content of a file; false with errno set when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        if (got == 0)
            break;
        bytes.append(buffer, size_t(got));
    }
    close(fd);
    return true;
}

void PutLittleEndian(std::string& bytes, size_t offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string EncodePuzzleFile(int level, const std::vector<PuzzleRecord>& records)
{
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

std::string WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0)
        return Failure("cannot write into", DirectoryOf(path), errno);
    auto fail = [&](const std::string& what, int error) {
        close(fd);
        unlink(temporary.c_str());
        ForgetTemporary();
        return Failure(what, path, error);
    };
    if (fchmod(fd, NewFileMode()) != 0)
        return fail("cannot set the permissions of", errno);
    if (!WriteAll(fd, bytes))
        return fail("cannot write", errno);
    if (fsync(fd) != 0)
        return fail("cannot write", errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        ForgetTemporary();
        return Failure("cannot write", path, error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        ForgetTemporary();
        return Failure("cannot replace", path, error);
    }
    ForgetTemporary();
    // Make the rename itself durable; a failure here loses nothing.
    const int dirFd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {};
}

std::string CheckDirectoryWritable(const std::string& dir)
{
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0)
        return Failure("cannot write into", dir, errno);
    if (!S_ISDIR(info.st_mode))
        return Failure("cannot write into", dir, ENOTDIR);
    std::string temporary;
    const int fd = CreateTemporary(JoinPath(dir, "probe"), temporary);
    if (fd < 0)
        return Failure("cannot write into", dir, errno);
    close(fd);
    unlink(temporary.c_str());
    ForgetTemporary();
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

LoadedPuzzleFile LoadPuzzleFileForUpdate(const std::string& path, int level)
{
    LoadedPuzzleFile loaded;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        if (errno != ENOENT)
            loaded.error = Failure("cannot read", path, errno);
        return loaded;
    }
    loaded.exists = true;
    auto refuse = [&](const std::string& why) {
        loaded.error = path + ": " + why + "; it is left as it is (check it with 'inspect')";
        return loaded;
    };
    if (bytes.size() < size_t(PuzzleHeaderSize))
        return refuse("too short for a puzzle file header");
    PuzzleFileHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.Magic, PuzzleMagic, 4) != 0)
        return refuse("not a puzzle file (no NMRA signature)");
    if (header.Version != PuzzleFormatVersion)
        return refuse("format version " + std::to_string(header.Version) + " is not 1");
    if (header.Level != level)
        return refuse("its header says level " + std::to_string(header.Level) + ", not " + std::to_string(level));
    if (header.RecordSize != PuzzleRecordSize)
        return refuse("record size " + std::to_string(header.RecordSize) + " is not 164");
    const int64_t expected = int64_t(PuzzleHeaderSize) + int64_t(PuzzleRecordSize) * header.Count;
    if (header.Count < 0 || int64_t(bytes.size()) != expected)
        return refuse("its size (" + std::to_string(bytes.size()) + " bytes) does not match its count of " +
                      std::to_string(header.Count) + " puzzles");
    loaded.records.resize(size_t(header.Count));
    if (header.Count > 0)
        std::memcpy(loaded.records.data(), bytes.data() + PuzzleHeaderSize, loaded.records.size() * sizeof(PuzzleRecord));
    return loaded;
}

std::string GivensKey(const uint8_t givens[81]) { return std::string(reinterpret_cast<const char*>(givens), 81); }
