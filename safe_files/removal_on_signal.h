// SPDX-License-Identifier: GPL-3.0-or-later
// A file to remove should a signal end the program: a path kept where a
// signal handler may read it (a fixed buffer and a flag, no allocation).
#pragma once

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <string>

class RemovalOnSignal {
public:
    // From now on the handler removes path (one too long to keep is left).
    void Track(const std::string& path)
    {
        if (path.size() > PATH_MAX)
            return;
        std::memcpy(path_, path.c_str(), path.size() + 1);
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
            unlink(path_);
    }

private:
    char path_[PATH_MAX + 1] = {};
    volatile sig_atomic_t active_ = 0;
};
