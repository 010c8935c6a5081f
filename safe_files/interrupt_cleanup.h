// SPDX-License-Identifier: GPL-3.0-or-later
// What a signal that ends the program removes on its way out: the temporary
// file being written (the directory lock goes with the process). A file-size limit is no
// such signal: SIGXFSZ is ignored, so that the write fails like any other and
// the writer cleans up itself.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <string>

// Installs the handlers of Ctrl-C, SIGTERM and SIGHUP and ignores SIGXFSZ.
void InstallInterruptCleanup();
// The temporary file that a signal removes from now on (name, in the folder
// open as dirFd, which stays open meanwhile); Forget stops that.
void TrackTemporaryForSignals(int dirFd, const std::string& name);
void ForgetTemporaryForSignals();
// Removes the tracked temporary file: what a run
// that cannot end normally (a signal, std::terminate) does on its way out.
// Async-signal-safe.
void RemoveOwnFilesFromSignal();
// Runs work with Ctrl-C, SIGTERM and SIGHUP held back, so that the handler
// never sees a moment between creating a file and tracking it.
template <typename Work>
auto WithInterruptsHeld(Work work)
{
    sigset_t interrupts, previous;
    sigemptyset(&interrupts);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&interrupts, signalNumber);
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous);
    auto result = work();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return result;
}
