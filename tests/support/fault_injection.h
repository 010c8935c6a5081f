// SPDX-License-Identifier: GPL-3.0-or-later
// Failed calls for the fault-injection tests (tests/faults/), part of the
// test hooks put into a run of numorragenerator with LD_PRELOAD:
//
//   NUMORRA_TEST_FAULT=FAMILY:N:ERROR  the Nth call of one family of calls
//                                      made once main runs fails with ERROR
//                                      (ENOMEM, EIO, EINTR, ENOSPC, ENOLCK,
//                                      or "short": a read or write of half
//                                      what was asked); the calls before and
//                                      after it succeed
//   NUMORRA_TEST_FAULT_BY=site         N counts distinct call sites instead
//                                      (a site: the calling functions, by
//                                      the return addresses of the innermost
//                                      frames); the first call at the Nth
//                                      site fails
//   NUMORRA_TEST_FAULT_REPORT=PATH     the run appends to PATH "injected"
//                                      when it failed a call, and at its end
//                                      "calls C sites S": how many calls of
//                                      the family it made and at how many
//                                      sites
//
// The families: alloc (malloc, calloc, realloc and the aligned ones), new
// (the tool's operator new, through mi_new_nothrow), open (open, openat,
// mkostemp, mkstemp, fopen, opendir), read (read, pread, fread), write
// (write, pwrite), fsync (fsync, fdatasync), rename (rename, renameat,
// renameat2, link, linkat), flock, fstat (fstat, stat, lstat, fstatat,
// statx), close (the descriptor is closed all the same, as Linux does).
// Those the other hooks take too are failed in test_hooks.c.
#pragma once

#include <stddef.h>

enum FaultFamily {
    FaultAlloc,
    FaultNew,
    FaultOpen,
    FaultRead,
    FaultWrite,
    FaultFsync,
    FaultRename,
    FaultFlock,
    FaultFstat,
    FaultClose,
    FaultFamilies
};

// Whether this call of family fails: 0 when it goes through; otherwise the
// error number to fail with, or -1 for a short read or write.
int InjectedFault(enum FaultFamily family);
