// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/drawing_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "booklet/booklet.h"
#include "core/text.h"
#include "core/translation.h"

namespace {

// How the child ends: its booklet sent whole, out of memory, or its booklet
// not sent (the channel failed, or an unexpected error).
constexpr int ChildSent = 0, ChildOutOfMemory = 3, ChildUnsent = 4;

// The child's end of the channel, for EndDrawing and DrawingGoesOn.
int childChannel = -1;

// On the channel, the child says that its drawing goes on with one byte of
// its own, any number of times, and starts its booklet with another.
constexpr char GoingOn = '.', BookletFollows = 'B';

// A child silent this long is stuck (a thread of the font library waiting
// for one that never answers): ended, and the drawing failed. The font
// library's first start on a machine may read every font to make its
// cache, which takes a few seconds where fonts are many.
constexpr double SilentSecondsAllowed = 60;

bool WriteAll(int fd, const void* bytes, size_t size)
{
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = write(fd, at, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        size -= size_t(written);
    }
    return true;
}

// The booklet as the child sends it: its page count, the lengths of its
// error and of its PDF, then both.
[[noreturn]] void SendAndEnd(int fd, const Booklet& made)
{
    const uint64_t header[3] = {uint64_t(made.pages), made.error.size(), made.pdf.size()};
    const bool sent = WriteAll(fd, &BookletFollows, 1) && WriteAll(fd, header, sizeof header) &&
                      WriteAll(fd, made.error.data(), made.error.size()) &&
                      WriteAll(fd, made.pdf.data(), made.pdf.size());
    _exit(sent ? ChildSent : ChildUnsent);
}

[[noreturn]] void DrawAndSend(int fd, const std::function<Booklet()>& draw)
{
    childChannel = fd;
    try {
        SendAndEnd(fd, draw());
    } catch (const std::bad_alloc&) {
        _exit(ChildOutOfMemory);
    } catch (...) {
    }
    _exit(ChildUnsent);
}

double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// How reading the child's output ended.
enum class Reading { Whole, Failed, Silent };

// Reads the child's whole output, its bytes saying that it goes on left out,
// unless it is silent for longer than allowed.
Reading ReadAll(int fd, std::string& received)
{
    char buffer[65536];
    bool booklet = false;
    double heard = MonotonicSeconds();
    for (;;) {
        // Looked at a few times a second: the clock says how long it was silent.
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, 250);
        if (ready < 0 && errno != EINTR)
            return Reading::Failed;
        if (ready <= 0) {
            if (MonotonicSeconds() - heard > SilentSecondsAllowed)
                return Reading::Silent;
            continue;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Reading::Failed;
        if (got == 0)
            return Reading::Whole;
        heard = MonotonicSeconds();
        size_t start = 0;
        while (!booklet && start < size_t(got) && buffer[start] == GoingOn)
            ++start;
        if (!booklet && start < size_t(got)) {
            if (buffer[start] != BookletFollows)
                return Reading::Failed;
            booklet = true;
            ++start;
        }
        received.append(buffer + start, size_t(got) - start);
    }
}

// The booklet in what the child sent, when it sent one whole.
bool Decode(const std::string& received, Booklet& booklet)
{
    uint64_t header[3];
    if (received.size() < sizeof header)
        return false;
    std::memcpy(header, received.data(), sizeof header);
    if (received.size() - sizeof header != header[1] + header[2] || header[1] > received.size())
        return false;
    booklet.pages = int(header[0]);
    booklet.error = received.substr(sizeof header, header[1]);
    booklet.pdf = received.substr(sizeof header + header[1]);
    return true;
}

// Ends the child and waits for it, whatever ends the parent's part early.
struct Child {
    pid_t id = -1;
    int status = 0;
    bool Wait()
    {
        while (waitpid(id, &status, 0) < 0)
            if (errno != EINTR)
                return false;
        id = -1;
        return true;
    }
    ~Child()
    {
        if (id > 0) {
            kill(id, SIGKILL);
            Wait();
        }
    }
};

} // namespace

void EndDrawing(const char* error)
{
    // Written without the booklet's strings, which may be what failed.
    const uint64_t header[3] = {0, std::strlen(error), 0};
    const bool sent = WriteAll(childChannel, &BookletFollows, 1) && WriteAll(childChannel, header, sizeof header) &&
                      WriteAll(childChannel, error, header[1]);
    _exit(sent ? ChildSent : ChildUnsent);
}

void DrawingGoesOn()
{
    if (childChannel >= 0)
        WriteAll(childChannel, &GoingOn, 1);
}

Booklet DrawInChildProcess(const std::function<Booklet()>& draw)
{
    Booklet drawn;
    int channel[2];
    // Nothing buffered is written twice, by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    if (pipe2(channel, O_CLOEXEC) != 0) {
        drawn.error = FormatString(_("cannot start the font library: %s; nothing was written"), std::strerror(errno));
        return drawn;
    }
    Child child;
    child.id = fork();
    if (child.id == 0) {
        close(channel[0]);
        DrawAndSend(channel[1], draw);
    }
    const int error = errno;
    close(channel[1]);
    if (child.id < 0) {
        close(channel[0]);
        drawn.error = FormatString(_("cannot start the font library: %s; nothing was written"), std::strerror(error));
        return drawn;
    }
    std::string received;
    Reading read = Reading::Failed;
    try {
        read = ReadAll(channel[0], received);
    } catch (...) {
        close(channel[0]);
        throw;
    }
    close(channel[0]);
    if (read == Reading::Silent) {
        kill(child.id, SIGKILL);
        child.Wait();
        drawn.error = _("the font library did not answer for a minute; nothing was written");
    } else if (!child.Wait())
        drawn.error = FormatString(_("the font library failed: %s; nothing was written"), std::strerror(errno));
    else if (WIFSIGNALED(child.status))
        // The signal's name ("Aborted", "Segmentation fault"): where memory
        // runs short, GLib aborts and the others at times crash.
        drawn.error = FormatString(_("the font library failed: %s; nothing was written"),
                                   strsignal(WTERMSIG(child.status)));
    else if (WEXITSTATUS(child.status) == ChildOutOfMemory)
        throw std::bad_alloc();
    else if (WEXITSTATUS(child.status) != ChildSent || read != Reading::Whole || !Decode(received, drawn))
        // The booklet was not sent whole: a write to the channel failed.
        drawn.error = FormatString(_("the font library failed: %s; nothing was written"), std::strerror(EPIPE));
    return drawn;
}
