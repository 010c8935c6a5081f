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
//   NUMORRA_TEST_CLOCK_STEP=SECONDS    every reading of the monotonic clock
//                                      is SECONDS after the one before, so
//                                      that what waits for time (inspect's
//                                      progress line) comes after a few
//                                      readings, whatever the machine's speed
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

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

int rename(const char* from, const char* to)
{
    static Rename real;
    if (!real)
        real = (Rename)dlsym(RTLD_NEXT, "rename");
    static const char marker[] = ".numorragenerator-tmp.";
    const char* asked = getenv("NUMORRA_TEST_PAUSE_BEFORE_REPLACING");
    if (asked && strncmp(BaseName(from), marker, sizeof marker - 1) == 0 &&
        (strcmp(asked, "*") == 0 || strcmp(BaseName(to), asked) == 0)) {
        dprintf(STDERR_FILENO, "numorragenerator: paused before replacing %s\n", to);
        for (;;)
            pause();
    }
    return real(from, to);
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
