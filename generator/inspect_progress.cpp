// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/inspect_progress.h"

#include <unistd.h>

#include <cstdio>

#include "core/text.h"
#include "core/translation.h"

namespace {

// Files shorter than this are done before a progress line would help.
constexpr double QuietSeconds = 0.5;

} // namespace

// Whether standard error is a terminal is decided once, here; Advance calls Show only when this
// holds, and Finish returns at once when it does not.
InspectProgress::InspectProgress(std::string path, int64_t records)
    : path_(std::move(path)), records_(records), active_(isatty(STDERR_FILENO) != 0)
{
}

double InspectProgress::Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

void InspectProgress::Show(int64_t done)
{
    const Clock::time_point now = Clock::now();
    // lastShown_ starts equal to start_, so the first line shows only once half a second has
    // passed since construction, and later lines at most twice a second.
    if (std::chrono::duration<double>(now - lastShown_).count() < QuietSeconds)
        return;
    lastShown_ = now;
    const double seconds = Seconds();
    // With no time passed the rate is 0, and then the time left shows 0 as well. For example, 2048
    // of 10000 records after 4 s gives 512 records/s, 20.48 percent and about 16 s left (7952 /
    // 512).
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    // A carriage return, then the clear-to-end-of-line sequence, so the new line overwrites the
    // last one.
    std::fputs("\r\x1b[K", stderr);
    std::fprintf(stderr,
                 ngettext("%s: %lld of %lld record (%s), %.0f records/s, about %.0f s left",
                          "%s: %lld of %lld records (%s), %.0f records/s, about %.0f s left",
                          static_cast<unsigned long>(records_)),
                 path_.c_str(), (long long)done, (long long)records_,
                 Percent(Decimal(records_ ? 100.0 * double(done) / double(records_) : 100.0, 0)).c_str(), rate,
                 rate > 0 ? double(records_ - done) / rate : 0.0);
    std::fflush(stderr);
    shown_ = true;
}

void InspectProgress::Finish(int64_t done)
{
    if (!active_)
        return;
    const double seconds = Seconds();
    // Any output still waiting on stdout is flushed before the summary is written. The progress
    // line is cleared only if Show ever wrote one.
    std::fflush(stdout);
    std::fputs(shown_ ? "\r\x1b[K" : "", stderr);
    std::fprintf(stderr,
                 ngettext("%s: %lld record in %s s, %.0f records/s\n", "%s: %lld records in %s s, %.0f records/s\n",
                          static_cast<unsigned long>(done)),
                 path_.c_str(), (long long)done, Decimal(seconds, 1).c_str(), seconds > 0 ? double(done) / seconds : 0.0);
}
