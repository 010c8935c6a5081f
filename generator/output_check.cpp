// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "core/text.h"
#include "core/translation.h"
#include "generator/tool_messages.h"

namespace {

std::string written; // "b.pdf" or "./makkelijk.nmp, ./expert.nmp"

} // namespace

bool OutputFailed() { return std::ferror(stdout) || !std::cout.good(); }

void NoteWritten(const std::string& path)
{
    try {
        written += (written.empty() ? "" : ", ") + path;
    } catch (const std::bad_alloc&) { // the file is written all the same: no failure of the run
    }
}

int FinishOutput(int status)
{
    errno = 0;
    std::cout.flush(); // flushes stdout too: the error may come here
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !OutputFailed())
        return status;
    const std::string why = error != 0 ? std::strerror(error) : std::string(_("a write error"));
    if (!written.empty())
        // TRANSLATORS: "cannot write the report to standard output (Broken
        // pipe), but the work is done: b.pdf written".
        return Fail(FormatString(_("cannot write the report to standard output (%s), but the work is done: %s "
                                   "written"),
                                 why.c_str(), written.c_str()));
    return Fail(error != 0 ? FormatString(_("cannot write the output: %s"), std::strerror(error))
                           : std::string(_("cannot write the output")));
}
