// SPDX-License-Identifier: GPL-3.0-or-later
// Faults and pauses for the command-line tests, put into a run of
// numorragenerator with LD_PRELOAD; the programs themselves carry none of it.
//
//   NUMORRA_TEST_THREADS_STARTABLE=N   every thread after the first N fails
//                                      to start (EAGAIN), as under a limit
//                                      on processes or memory
//   NUMORRA_TEST_PAUSE_BEFORE_REPLACING=NAME
//                                      a writer of the file NAME (or of any
//                                      file, for "*") stops before its
//                                      complete temporary file replaces it,
//                                      says so on standard error, and waits
//                                      there for the signal that ends the
//                                      run: the tests of interrupted runs
//   NUMORRA_TEST_PAUSE_AFTER_EXCHANGE=NAME
//                                      a writer that exchanges its temporary
//                                      file with the file NAME stops just
//                                      after the exchange, before it removes
//                                      what came back, says so on standard
//                                      error, and waits there for SIGKILL
//   NUMORRA_TEST_NO_EXTENDED_ATTRIBUTES=1
//                                      every call on a file's extended
//                                      attributes fails with ENOTSUP, as on
//                                      a file system that keeps none
//   NUMORRA_TEST_HOLD_BEFORE_REPLACING=NAME
//                                      the same, but the writer goes on when
//                                      it gets SIGUSR1 ("held before
//                                      replacing"): the tests of what others
//                                      do to the folder meanwhile
//   NUMORRA_TEST_CLOCK_STEP=SECONDS    every reading of the monotonic clock
//                                      is SECONDS after the one before, so
//                                      that what waits for time (inspect's
//                                      progress line) comes after a few
//                                      readings, whatever the machine's speed
//   NUMORRA_TEST_OPEN_DELAY=MICROSECONDS
//                                      every open of a puzzle file (a name
//                                      ending in .nmp) waits that long
//                                      first: a reader that looked at the
//                                      name before opening it opens what a
//                                      neighbour swapped in meanwhile
//   NUMORRA_TEST_FAIL_ALLOCATION=WHERE the tool's operator new finds no
//                                      memory (mimalloc returns null to it),
//                                      as under a memory limit, in one part:
//                                      "worker" in every thread but the
//                                      first; "writer" while a temporary
//                                      file of the tool's is open; "reader"
//                                      once a list's first bytes are read
//                                      (in the line reader's 64 KiB pieces);
//                                      "print" once the PDF is being drawn
//
// and the failed calls of the fault-injection tests (fault_injection.h).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include "fault_injection.h"

typedef int (*ThreadCreate)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

static atomic_int threadsStarted;

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument)
{
    static ThreadCreate real;
    if (!real)
        real = (ThreadCreate)dlsym(RTLD_NEXT, "pthread_create");
    const char* startable = getenv("NUMORRA_TEST_THREADS_STARTABLE");
    if (startable && atomic_fetch_add(&threadsStarted, 1) >= atoi(startable))
        return EAGAIN;
    return real(thread, attributes, start, argument);
}

typedef int (*Rename)(const char*, const char*);

static const char* BaseName(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

static const char marker[] = ".numorragenerator-tmp.";

static int IsTemporary(const char* path) { return strncmp(BaseName(path), marker, sizeof marker - 1) == 0; }

// What NUMORRA_TEST_FAIL_ALLOCATION waits for: a temporary file open (the
// writer), a list read from (the reader), a PDF being drawn (print).
static atomic_int temporaryOpen, listRead, drawing;

static int AllocationFails(void)
{
    const char* where = getenv("NUMORRA_TEST_FAIL_ALLOCATION");
    if (!where)
        return 0;
    if (strcmp(where, "worker") == 0)
        return syscall(SYS_gettid) != getpid();
    if (strcmp(where, "writer") == 0)
        return atomic_load(&temporaryOpen);
    if (strcmp(where, "reader") == 0)
        return atomic_load(&listRead);
    if (strcmp(where, "print") == 0)
        return atomic_load(&drawing);
    return 0;
}

// The tool's operator new asks mimalloc through these two, which nothing
// else calls.
void* mi_new_nothrow(size_t size)
{
    typedef void* (*Allocate)(size_t);
    static Allocate real;
    if (!real)
        real = (Allocate)dlsym(RTLD_NEXT, "mi_new_nothrow");
    return AllocationFails() || InjectedFault(FaultNew) ? NULL : real(size);
}

void* mi_new_aligned_nothrow(size_t size, size_t alignment)
{
    typedef void* (*AllocateAligned)(size_t, size_t);
    static AllocateAligned real;
    if (!real)
        real = (AllocateAligned)dlsym(RTLD_NEXT, "mi_new_aligned_nothrow");
    return AllocationFails() || InjectedFault(FaultNew) ? NULL : real(size, alignment);
}

// The error of an injected failure of a call that has no short form.
static int FailedCall(enum FaultFamily family)
{
    const int fault = InjectedFault(family);
    return fault < 0 ? EIO : fault;
}

// Fails the call with the error of an injected failure of family, if any.
#define FAIL_WHEN_ASKED(family)                                                                                       \
    do {                                                                                                              \
        const int fault = FailedCall(family);                                                                         \
        if (fault) {                                                                                                  \
            errno = fault;                                                                                            \
            return -1;                                                                                                \
        }                                                                                                             \
    } while (0)

static int TrackTemporary(const char* name, int fd)
{
    if (fd >= 0 && IsTemporary(name))
        atomic_store(&temporaryOpen, 1);
    return fd;
}

int mkostemp(char* pattern, int flags)
{
    typedef int (*MakeTemporary)(char*, int);
    static MakeTemporary real;
    if (!real)
        real = (MakeTemporary)dlsym(RTLD_NEXT, "mkostemp");
    FAIL_WHEN_ASKED(FaultOpen);
    return TrackTemporary(pattern, real(pattern, flags));
}

int mkostemp64(char* pattern, int flags)
{
    typedef int (*MakeTemporary)(char*, int);
    static MakeTemporary real;
    if (!real)
        real = (MakeTemporary)dlsym(RTLD_NEXT, "mkostemp64");
    FAIL_WHEN_ASKED(FaultOpen);
    return TrackTemporary(pattern, real(pattern, flags));
}

int unlink(const char* path)
{
    typedef int (*Unlink)(const char*);
    static Unlink real;
    if (!real)
        real = (Unlink)dlsym(RTLD_NEXT, "unlink");
    if (IsTemporary(path))
        atomic_store(&temporaryOpen, 0);
    return real(path);
}

ssize_t read(int fd, void* buffer, size_t size)
{
    typedef ssize_t (*Read)(int, void*, size_t);
    static Read real;
    if (!real)
        real = (Read)dlsym(RTLD_NEXT, "read");
    const int fault = InjectedFault(FaultRead);
    if (fault > 0) {
        errno = fault;
        return -1;
    }
    const ssize_t got = real(fd, buffer, fault < 0 && size > 1 ? size / 2 : size);
    if (got > 0 && size >= 65536) // the line reader's pieces, no library's
        atomic_store(&listRead, 1);
    return got;
}

typedef struct _cairo_surface cairo_surface_t;
typedef int (*CairoWrite)(void*, const unsigned char*, unsigned int);

cairo_surface_t* cairo_pdf_surface_create_for_stream(CairoWrite write, void* closure, double width, double height)
{
    typedef cairo_surface_t* (*Create)(CairoWrite, void*, double, double);
    static Create real;
    if (!real)
        real = (Create)dlsym(RTLD_NEXT, "cairo_pdf_surface_create_for_stream");
    cairo_surface_t* surface = real(write, closure, width, height);
    atomic_store(&drawing, 1);
    return surface;
}

// The name to as the tool's messages give it: with the folder open as
// folder before it (as /proc shows it), unless that is the working one.
static const char* Named(int folder, const char* to, char* buffer, size_t size)
{
    char link[64], dir[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    const ssize_t length = folder == AT_FDCWD ? -1 : readlink(link, dir, sizeof dir - 1);
    if (length <= 0)
        return to;
    dir[length] = '\0';
    snprintf(buffer, size, "%s/%s", dir, to);
    return buffer;
}

static volatile sig_atomic_t resumed;

static void Resume(int signalNumber)
{
    (void)signalNumber;
    resumed = 1;
}

// What the writer of to does before its temporary from replaces it: stops
// there when asked to. The signals the tool holds back meanwhile are let in.
static void BeforeReplacing(const char* from, int folder, const char* to)
{
    if (!IsTemporary(from))
        return;
    atomic_store(&temporaryOpen, 0);
    const char* paused = getenv("NUMORRA_TEST_PAUSE_BEFORE_REPLACING");
    const char* held = getenv("NUMORRA_TEST_HOLD_BEFORE_REPLACING");
    const int pause = paused && (strcmp(paused, "*") == 0 || strcmp(BaseName(to), paused) == 0);
    const int hold = held && (strcmp(held, "*") == 0 || strcmp(BaseName(to), held) == 0);
    if (!pause && !hold)
        return;
    sigset_t usr1, previous, waiting;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, &previous);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = Resume;
    sigaction(SIGUSR1, &action, NULL);
    char named[8192];
    dprintf(STDERR_FILENO, "numorragenerator: %s before replacing %s\n", pause ? "paused" : "held",
            Named(folder, to, named, sizeof named));
    sigemptyset(&waiting);
    resumed = 0;
    while (pause || !resumed)
        sigsuspend(&waiting);
    pthread_sigmask(SIG_SETMASK, &previous, NULL);
}

int rename(const char* from, const char* to)
{
    static Rename real;
    if (!real)
        real = (Rename)dlsym(RTLD_NEXT, "rename");
    BeforeReplacing(from, AT_FDCWD, to);
    FAIL_WHEN_ASKED(FaultRename);
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    typedef int (*RenameAt)(int, const char*, int, const char*);
    static RenameAt real;
    if (!real)
        real = (RenameAt)dlsym(RTLD_NEXT, "renameat");
    BeforeReplacing(from, toFolder, to);
    FAIL_WHEN_ASKED(FaultRename);
    return real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    typedef int (*RenameAt2)(int, const char*, int, const char*, unsigned);
    static RenameAt2 real;
    if (!real)
        real = (RenameAt2)dlsym(RTLD_NEXT, "renameat2");
    // Once for each temporary: not again for the rename that follows an
    // exchange with nothing, nor for an exchange that puts a refused file back.
    (void)flags;
    const int first = atomic_load(&temporaryOpen);
    if (first)
        BeforeReplacing(from, toFolder, to);
    FAIL_WHEN_ASKED(FaultRename);
    const int result = real(fromFolder, from, toFolder, to, flags);
    const char* paused = getenv("NUMORRA_TEST_PAUSE_AFTER_EXCHANGE");
    if (result == 0 && first && (flags & RENAME_EXCHANGE) && paused && strcmp(BaseName(to), paused) == 0) {
        char named[8192];
        dprintf(STDERR_FILENO, "numorragenerator: paused after exchanging %s\n",
                Named(toFolder, to, named, sizeof named));
        // With the signals the tool holds back still held: only a kill ends it.
        sigset_t held;
        pthread_sigmask(SIG_BLOCK, NULL, &held);
        for (;;)
            sigsuspend(&held);
    }
    return result;
}

int unlinkat(int folder, const char* path, int flags)
{
    typedef int (*UnlinkAt)(int, const char*, int);
    static UnlinkAt real;
    if (!real)
        real = (UnlinkAt)dlsym(RTLD_NEXT, "unlinkat");
    if (IsTemporary(path))
        atomic_store(&temporaryOpen, 0);
    return real(folder, path, flags);
}

static void DelayOpen(const char* path)
{
    const char* delay = getenv("NUMORRA_TEST_OPEN_DELAY");
    const size_t length = strlen(path);
    if (delay && length >= 4 && strcmp(path + length - 4, ".nmp") == 0)
        usleep((useconds_t)atoi(delay));
}

typedef int (*Open)(const char*, int, ...);

static int OpenWith(const char* name, Open* real, const char* path, int flags, va_list rest)
{
    if (!*real)
        *real = (Open)dlsym(RTLD_NEXT, name);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(rest, int) : 0;
    DelayOpen(path);
    FAIL_WHEN_ASKED(FaultOpen);
    return (*real)(path, flags, mode);
}

typedef int (*OpenAt)(int, const char*, int, ...);

static int OpenAtWith(const char* name, OpenAt* real, int folder, const char* path, int flags, va_list rest)
{
    if (!*real)
        *real = (OpenAt)dlsym(RTLD_NEXT, name);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(rest, int) : 0;
    DelayOpen(path);
    FAIL_WHEN_ASKED(FaultOpen);
    const int fd = (*real)(folder, path, flags, mode);
    return (flags & O_CREAT) ? TrackTemporary(path, fd) : fd;
}

int openat(int folder, const char* path, int flags, ...)
{
    static OpenAt real;
    va_list rest;
    va_start(rest, flags);
    const int fd = OpenAtWith("openat", &real, folder, path, flags, rest);
    va_end(rest);
    return fd;
}

int openat64(int folder, const char* path, int flags, ...)
{
    static OpenAt real;
    va_list rest;
    va_start(rest, flags);
    const int fd = OpenAtWith("openat64", &real, folder, path, flags, rest);
    va_end(rest);
    return fd;
}

int open(const char* path, int flags, ...)
{
    static Open real;
    va_list rest;
    va_start(rest, flags);
    const int fd = OpenWith("open", &real, path, flags, rest);
    va_end(rest);
    return fd;
}

int open64(const char* path, int flags, ...)
{
    static Open real;
    va_list rest;
    va_start(rest, flags);
    const int fd = OpenWith("open64", &real, path, flags, rest);
    va_end(rest);
    return fd;
}

int clock_gettime(clockid_t clock, struct timespec* time)
{
    typedef int (*ClockGetTime)(clockid_t, struct timespec*);
    static ClockGetTime real;
    if (!real)
        real = (ClockGetTime)dlsym(RTLD_NEXT, "clock_gettime");
    const char* step = getenv("NUMORRA_TEST_CLOCK_STEP");
    if (!step || clock != CLOCK_MONOTONIC)
        return real(clock, time);
    static atomic_long readings;
    const double seconds = (double)atomic_fetch_add(&readings, 1) * atof(step);
    time->tv_sec = (time_t)seconds;
    time->tv_nsec = (long)((seconds - (double)time->tv_sec) * 1e9);
    return 0;
}

// NUMORRA_TEST_NO_EXTENDED_ATTRIBUTES: a file system without them.
static int NoAttributes(void)
{
    if (!getenv("NUMORRA_TEST_NO_EXTENDED_ATTRIBUTES"))
        return 0;
    errno = ENOTSUP;
    return 1;
}

#define ATTRIBUTE_CALL(result, name, parameters, arguments)                                                        \
    result name parameters                                                                                       \
    {                                                                                                            \
        typedef result(*Real) parameters;                                                                        \
        static Real real;                                                                                        \
        if (!real)                                                                                               \
            real = (Real)dlsym(RTLD_NEXT, #name);                                                                \
        return NoAttributes() ? -1 : real arguments;                                                             \
    }

ATTRIBUTE_CALL(int, fsetxattr, (int fd, const char* name, const void* value, size_t size, int flags),
               (fd, name, value, size, flags))
ATTRIBUTE_CALL(ssize_t, fgetxattr, (int fd, const char* name, void* value, size_t size), (fd, name, value, size))
ATTRIBUTE_CALL(ssize_t, getxattr, (const char* path, const char* name, void* value, size_t size),
               (path, name, value, size))
ATTRIBUTE_CALL(ssize_t, flistxattr, (int fd, char* list, size_t size), (fd, list, size))
ATTRIBUTE_CALL(ssize_t, listxattr, (const char* path, char* list, size_t size), (path, list, size))
ATTRIBUTE_CALL(int, fremovexattr, (int fd, const char* name), (fd, name))
