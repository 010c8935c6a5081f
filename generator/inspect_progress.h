// SPDX-License-Identifier: GPL-3.0-or-later
// How far inspect has come in a long file, on standard error when it is a
// terminal: a line rewritten about twice a second, and at the end of each
// file the records checked, the time and the rate.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class InspectProgress {
public:
    InspectProgress(std::string path, int64_t records);
    // After each record; cheap, and silent off a terminal.
    void Advance(int64_t done)
    {
        if (active_ && (done & 1023) == 0)
            Show(done);
    }
    // The records per second, on a terminal, as the file's last line there.
    void Finish(int64_t done);

private:
    using Clock = std::chrono::steady_clock;
    void Show(int64_t done);
    double Seconds() const;

    std::string path_;
    int64_t records_;
    bool active_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now(), lastShown_ = start_;
};
