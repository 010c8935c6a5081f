// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/interrupt_cleanup.h"

#include <signal.h>

#include "safe_files/removal_on_signal.h"

namespace {

// The temporary file being written, for the signal handler.
RemovalOnSignal temporaryFile;

void RemoveTemporaryAndDie(int signalNumber)
{
    RemoveOwnFilesFromSignal();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

} // namespace

void RemoveOwnFilesFromSignal()
{
    temporaryFile.RemoveFromSignal();
}

void TrackTemporaryForSignals(int dirFd, const std::string& name) { temporaryFile.Track(dirFd, name); }

void ForgetTemporaryForSignals() { temporaryFile.Forget(); }

void InstallInterruptCleanup()
{
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndDie;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
    // Past a file-size limit, write() then fails with EFBIG instead.
    signal(SIGXFSZ, SIG_IGN);
}
