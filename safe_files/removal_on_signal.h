// SPDX-License-Identifier: GPL-3.0-or-later
// A file to remove should a signal end the program: a name in an open
// folder, kept where a signal handler may read it (a fixed buffer and a flag,
// no allocation).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <string>

class RemovalOnSignal {
public:
    // From now on the handler removes name from the folder open as dirFd
    // (which must stay open meanwhile; a name too long to keep is left).
    void Track(int dirFd, const std::string& name)
    {
        if (name.size() > PATH_MAX)
            return;
        active_ = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        std::memcpy(path_, name.c_str(), name.size() + 1);
        dirFd_ = dirFd;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        active_ = 1;
    }

    void Forget()
    {
        active_ = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }

    // Async-signal-safe.
    void RemoveFromSignal() const
    {
        if (active_)
            unlinkat(dirFd_, path_, 0);
    }

private:
    char path_[PATH_MAX + 1] = {};
    int dirFd_ = AT_FDCWD;
    volatile sig_atomic_t active_ = 0;
};
