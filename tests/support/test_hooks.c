// SPDX-License-Identifier: GPL-3.0-or-later
// Faults and pauses for the command-line tests, put into a run of
// numorragenerator with LD_PRELOAD; the programs themselves carry none of it.
//
//   NUMORRA_TEST_THREADS_STARTABLE=N   every thread after the first N fails
//                                      to start (EAGAIN), as under a limit
//                                      on processes or memory
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdlib.h>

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
