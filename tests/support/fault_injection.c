// SPDX-License-Identifier: GPL-3.0-or-later
// The failed calls of the test hooks (fault_injection.h tells how to ask for
// them). Calls are counted once main runs: what the dynamic loader and the
// libraries' constructors do before is not the program's to handle.
#define _GNU_SOURCE
#include "fault_injection.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <unwind.h>

// Stays 0 until ArmedMain runs, so every hook passes calls through untouched during loader and
// constructor work.
static atomic_int armed;

typedef int (*MainFunction)(int, char**, char**);
static MainFunction programMain;

static int ArmedMain(int argc, char** argv, char** environment)
{
    atomic_store(&armed, 1);
    return programMain(argc, argv, environment);
}

// Takes the place of the C library's start routine, found again through RTLD_NEXT, and hands it
// ArmedMain in place of the program's main so arming happens just before main.
int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*loaderFini)(void), void* stackEnd)
{
    typedef int (*Start)(MainFunction, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);
    const Start real = (Start)dlsym(RTLD_NEXT, "__libc_start_main");
    programMain = main;
    return real(ArmedMain, argc, argv, init, fini, loaderFini, stackEnd);
}

// What the environment asks for, read once main runs.
static struct {
    atomic_int read;
    // FaultFamilies is one past the last family and stands for none asked, which also silences
    // ReportCounts.
    int family; // FaultFamilies: none
    // Call numbers start at 1, so 0 never matches and the run only counts.
    long which; // 0: only count
    // Otherwise a positive errno value.
    int error;  // -1: short
    int bySite;
    const char* report;
} asked = {0, FaultFamilies, 0, 0, 0, NULL};

static const char* const familyNames[FaultFamilies] = {"alloc", "new",    "open",  "read",  "write",
                                                       "fsync", "rename", "flock", "fstat", "close"};

static int ErrorNamed(const char* name)
{
    static const struct {
        const char* name;
        int error;
    } errors[] = {{"ENOMEM", ENOMEM}, {"EIO", EIO},       {"EINTR", EINTR},
                  {"ENOSPC", ENOSPC}, {"ENOLCK", ENOLCK}, {"short", -1}};
    for (size_t i = 0; i < sizeof errors / sizeof errors[0]; ++i)
        if (strcmp(name, errors[i].name) == 0)
            return errors[i].error;
    // An unknown error name falls back to EIO.
    return EIO;
}

static void ReadWhatIsAsked(void)
{
    // FAMILY:N:ERROR, parsed in place without allocating.
    const char* fault = getenv("NUMORRA_TEST_FAULT");
    // Only the exact value "site" turns numbering by site on; any other value numbers every call.
    const char* by = getenv("NUMORRA_TEST_FAULT_BY");
    asked.report = getenv("NUMORRA_TEST_FAULT_REPORT");
    asked.bySite = by && strcmp(by, "site") == 0;
    if (fault) {
        const char* colon = strchr(fault, ':');
        const size_t length = colon ? (size_t)(colon - fault) : strlen(fault);
        // The name must match in full length, so "rea" or "reads" selects no family and the asked
        // family stays none.
        for (int family = 0; family < FaultFamilies; ++family)
            if (strlen(familyNames[family]) == length && strncmp(fault, familyNames[family], length) == 0)
                asked.family = family;
        if (colon) {
            char* end = NULL;
            // "write:2:short" gives which 2 and error -1; "open:3" gives which 3 and EIO. Without
            // a colon, which stays 0.
            asked.which = strtol(colon + 1, &end, 10);
            asked.error = *end == ':' ? ErrorNamed(end + 1) : EIO;
        }
    }
    // Set last, after every field has been filled in.
    atomic_store(&asked.read, 1);
}

// The report, written with the system's calls alone, around these hooks.
static void Report(const char* text)
{
    if (!asked.report)
        return;
    // Raw system calls keep the report away from this file's own open, write and close hooks, so
    // reporting is never counted or failed. Appending lets every process of a run add its lines to
    // the same file.
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, asked.report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    syscall(SYS_write, fd, text, strlen(text));
    syscall(SYS_close, fd);
}

// calls counts every call of the asked family; sites counts only first-met sites and stays 0
// unless numbering is by site.
static atomic_long calls, sites;

// The sites met so far, by a hash of their innermost return addresses, in a
// table that is never full before the runs the tests make are.
enum { SiteSlots = 1 << 16, SiteDepth = 8 };
static atomic_ullong siteTable[SiteSlots];

struct Trace {
    uint64_t hash;
    int depth;
};

static _Unwind_Reason_Code AddFrame(struct _Unwind_Context* context, void* argument)
{
    struct Trace* trace = argument;
    // Each return address is XORed into the hash, which is then multiplied. The walk stops after
    // SiteDepth frames, so only the innermost eight addresses tell sites apart.
    trace->hash = (trace->hash ^ (uint64_t)_Unwind_GetIP(context)) * 0x100000001b3ull;
    return ++trace->depth < SiteDepth ? _URC_NO_REASON : _URC_END_OF_STACK;
}

// Whether the caller's site is met for the first time.
static int NewSite(void)
{
    struct Trace trace = {0xcbf29ce484222325ull, 0};
    _Unwind_Backtrace(AddFrame, &trace);
    // Setting the low bit keeps every key nonzero, so 0 can mark an empty slot.
    const unsigned long long key = trace.hash | 1;
    for (size_t probe = 0; probe < SiteSlots; ++probe) {
        atomic_ullong* slot = &siteTable[(key + probe) & (SiteSlots - 1)];
        unsigned long long seen = atomic_load(slot);
        if (seen == key)
            return 0;
        // Linear probing claims the first empty slot with a compare-exchange. On failure the
        // exchange loads the slot's current value into seen, and the check below catches another
        // thread that has just stored the same key.
        if (seen == 0 && atomic_compare_exchange_strong(slot, &seen, key))
            return 1;
        if (seen == key)
            return 0;
    }
    // If every slot has been probed, the site is treated as already met.
    return 0;
}

// Set while a hook unwinds the stack: what the unwinder calls goes through.
static _Thread_local int inHook;

int InjectedFault(enum FaultFamily family)
{
    // The inHook check keeps calls made by the unwinder while NewSite runs from counting again or
    // recursing.
    if (!atomic_load(&armed) || inHook)
        return 0;
    if (!atomic_load(&asked.read))
        ReadWhatIsAsked();
    if ((int)family != asked.family)
        return 0;
    // Only calls of the asked family are numbered, from 1 up.
    const long call = atomic_fetch_add(&calls, 1) + 1;
    long number = call;
    if (asked.bySite) {
        inHook = 1;
        const int isNew = NewSite();
        inHook = 0;
        if (!isNew)
            return 0;
        // With numbering by site, only a call from a site met for the first time gets a number, so
        // N picks the N-th distinct site rather than the N-th call.
        number = atomic_fetch_add(&sites, 1) + 1;
    }
    if (number != asked.which)
        return 0;
    Report("injected\n");
    // A positive errno value to fail with, or -1 asking the hook for a short transfer.
    return asked.error;
}

// Said by each process at its end: a child that print draws in reports its
// own calls, numbered on from those its parent made before it started.
__attribute__((destructor)) static void ReportCounts(void)
{
    // Nothing is reported when no family was asked, which is also the case when no hooked call has
    // run since main started.
    if (asked.family == FaultFamilies)
        return;
    char line[64];
    snprintf(line, sizeof line, "calls %ld sites %ld\n", atomic_load(&calls), atomic_load(&sites));
    Report(line);
}

// The real functions, found on first use. dlsym may itself allocate: those
// few blocks come from a buffer of this file's own, never freed.
#define REAL(name)                                                                                                    \
    static __typeof__(&name) real_##name;                                                                             \
    if (!real_##name)                                                                                                 \
    real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

// Set around dlsym of an allocator, so allocations it makes meanwhile come from early instead of
// re-entering a hook whose real function is still unknown.
static _Thread_local int resolving;
static char early[1 << 16];
static atomic_size_t earlyUsed;

static void* EarlyBlock(size_t size)
{
    // Sizes are rounded up to 16 bytes to keep blocks aligned; 20 takes 32. The offset keeps
    // growing once the buffer is used up, and every later request gets null.
    const size_t rounded = (size + 15) & ~(size_t)15;
    const size_t at = atomic_fetch_add(&earlyUsed, rounded);
    return at + rounded <= sizeof early ? early + at : NULL;
}

// Early blocks are recognised by their address lying inside the buffer.
static int IsEarly(const void* block) { return (const char*)block >= early && (const char*)block < early + sizeof early; }

#define REAL_ALLOCATOR(name)                                                                                          \
    static __typeof__(&name) real_##name;                                                                             \
    if (!real_##name) {                                                                                               \
        resolving = 1;                                                                                                \
        real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name);                                                     \
        resolving = 0;                                                                                                \
    }

void* malloc(size_t size)
{
    if (resolving)
        return EarlyBlock(size);
    REAL_ALLOCATOR(malloc);
    return InjectedFault(FaultAlloc) ? (errno = ENOMEM, NULL) : real_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    // The static buffer starts zeroed and its space is never handed out twice, so calloc's
    // contract holds without a memset.
    if (resolving)
        return EarlyBlock(count * size); // zero already
    REAL_ALLOCATOR(calloc);
    return InjectedFault(FaultAlloc) ? (errno = ENOMEM, NULL) : real_calloc(count, size);
}

void* realloc(void* block, size_t size)
{
    REAL_ALLOCATOR(realloc);
    if (IsEarly(block)) {
        // An early block cannot be resized in place, so it moves to a block from malloc, which is
        // itself subject to injection.
        void* moved = malloc(size);
        if (moved)
            memcpy(moved, block, size < 4096 ? size : 4096);
        return moved;
    }
    return InjectedFault(FaultAlloc) ? (errno = ENOMEM, NULL) : real_realloc(block, size);
}

void free(void* block)
{
    REAL_ALLOCATOR(free);
    // Early blocks are never given back; the real free would not know them.
    if (!IsEarly(block))
        real_free(block);
}

int posix_memalign(void** block, size_t alignment, size_t size)
{
    REAL_ALLOCATOR(posix_memalign);
    // posix_memalign reports its error as the return value and leaves errno alone.
    return InjectedFault(FaultAlloc) ? ENOMEM : real_posix_memalign(block, alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    REAL_ALLOCATOR(aligned_alloc);
    return InjectedFault(FaultAlloc) ? (errno = ENOMEM, NULL) : real_aligned_alloc(alignment, size);
}

void* memalign(size_t alignment, size_t size)
{
    REAL_ALLOCATOR(memalign);
    return InjectedFault(FaultAlloc) ? (errno = ENOMEM, NULL) : real_memalign(alignment, size);
}

// Fails a call of family with its error (-1, and errno) when asked to.
#define FAIL_WHEN_ASKED(family)                                                                                       \
    do {                                                                                                              \
        const int fault = InjectedFault(family);                                                                      \
        if (fault > 0) {                                                                                              \
            errno = fault;                                                                                            \
            return -1;                                                                                                \
        }                                                                                                             \
    } while (0)

// The error of an injected failure of an open.
static int OpenFault(void)
{
    const int fault = InjectedFault(FaultOpen);
    // A request for a short transfer means nothing for an open, so it turns into EIO.
    return fault < 0 ? EIO : fault;
}

int mkstemp(char* pattern)
{
    REAL(mkstemp);
    const int fault = OpenFault();
    if (fault) {
        errno = fault;
        return -1;
    }
    return real_mkstemp(pattern);
}

FILE* fopen(const char* path, const char* mode)
{
    REAL(fopen);
    const int fault = OpenFault();
    if (fault) {
        errno = fault;
        return NULL;
    }
    return real_fopen(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    REAL(fopen64);
    const int fault = OpenFault();
    if (fault) {
        errno = fault;
        return NULL;
    }
    return real_fopen64(path, mode);
}

DIR* opendir(const char* path)
{
    REAL(opendir);
    const int fault = OpenFault();
    if (fault) {
        errno = fault;
        return NULL;
    }
    return real_opendir(path);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset)
{
    REAL(pread);
    const int fault = InjectedFault(FaultRead);
    if (fault > 0) {
        errno = fault;
        return -1;
    }
    // For a short read, half the bytes are asked for, so 10 becomes 5. A one-byte request is left
    // whole, so it never becomes a zero-byte read that looks like end of file.
    return real_pread(fd, buffer, fault < 0 && size > 1 ? size / 2 : size, offset);
}

ssize_t pread64(int fd, void* buffer, size_t size, off_t offset)
{
    REAL(pread64);
    const int fault = InjectedFault(FaultRead);
    if (fault > 0) {
        errno = fault;
        return -1;
    }
    return real_pread64(fd, buffer, fault < 0 && size > 1 ? size / 2 : size, offset);
}

size_t fread(void* buffer, size_t size, size_t count, FILE* file)
{
    REAL(fread);
    // Any injected result fails fread, a short request included, with EIO.
    if (InjectedFault(FaultRead)) {
        errno = EIO;
        file->_flags |= 0x20; // the stream's error mark (_IO_ERR_SEEN), as a failed read sets it
        return 0;
    }
    return real_fread(buffer, size, count, file);
}

ssize_t write(int fd, const void* buffer, size_t size)
{
    REAL(write);
    const int fault = InjectedFault(FaultWrite);
    if (fault > 0) {
        errno = fault;
        return -1;
    }
    // A short write passes half the bytes, as with pread, so the caller sees a partial count it
    // has to handle.
    return real_write(fd, buffer, fault < 0 && size > 1 ? size / 2 : size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    REAL(pwrite);
    const int fault = InjectedFault(FaultWrite);
    if (fault > 0) {
        errno = fault;
        return -1;
    }
    return real_pwrite(fd, buffer, fault < 0 && size > 1 ? size / 2 : size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off_t offset)
{
    REAL(pwrite64);
    const int fault = InjectedFault(FaultWrite);
    if (fault > 0) {
        errno = fault;
        return -1;
    }
    return real_pwrite64(fd, buffer, fault < 0 && size > 1 ? size / 2 : size, offset);
}

int fsync(int fd)
{
    REAL(fsync);
    FAIL_WHEN_ASKED(FaultFsync);
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    FAIL_WHEN_ASKED(FaultFsync);
    return real_fdatasync(fd);
}

int link(const char* from, const char* to)
{
    REAL(link);
    // link and linkat count under the rename family.
    FAIL_WHEN_ASKED(FaultRename);
    return real_link(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    REAL(linkat);
    FAIL_WHEN_ASKED(FaultRename);
    return real_linkat(fromDir, from, toDir, to, flags);
}

int flock(int fd, int operation)
{
    REAL(flock);
    FAIL_WHEN_ASKED(FaultFlock);
    return real_flock(fd, operation);
}

// The fault is checked before the real function is looked up, so a failed first call never
// resolves it.
#define STAT_HOOK(name)                                                                                               \
    FAIL_WHEN_ASKED(FaultFstat);                                                                                      \
    REAL(name)

int fstat(int fd, struct stat* info)
{
    STAT_HOOK(fstat);
    return real_fstat(fd, info);
}

int fstat64(int fd, struct stat64* info)
{
    STAT_HOOK(fstat64);
    return real_fstat64(fd, info);
}

int stat(const char* path, struct stat* info)
{
    STAT_HOOK(stat);
    return real_stat(path, info);
}

int stat64(const char* path, struct stat64* info)
{
    STAT_HOOK(stat64);
    return real_stat64(path, info);
}

int lstat(const char* path, struct stat* info)
{
    STAT_HOOK(lstat);
    return real_lstat(path, info);
}

int lstat64(const char* path, struct stat64* info)
{
    STAT_HOOK(lstat64);
    return real_lstat64(path, info);
}

int fstatat(int dir, const char* path, struct stat* info, int flags)
{
    STAT_HOOK(fstatat);
    return real_fstatat(dir, path, info, flags);
}

int fstatat64(int dir, const char* path, struct stat64* info, int flags)
{
    STAT_HOOK(fstatat64);
    return real_fstatat64(dir, path, info, flags);
}

int statx(int dir, const char* path, int flags, unsigned int mask, struct statx* info)
{
    STAT_HOOK(statx);
    return real_statx(dir, path, flags, mask, info);
}

int close(int fd)
{
    REAL(close);
    const int fault = InjectedFault(FaultClose);
    // The descriptor is really closed even when failure is reported, as close does when it fails
    // with EINTR or EIO; the caller must not close it again.
    const int closed = real_close(fd);
    if (fault > 0) {
        errno = fault;
        return -1;
    }
    return closed;
}

void _exit(int status)
{
    REAL(_exit);
    // _exit skips destructors, so the counts are written here, or a process ending this way would
    // report nothing.
    ReportCounts();
    real__exit(status);
    __builtin_unreachable();
}
