// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/tool_messages.h"

bool OutputFailed() { return std::ferror(stdout) || !std::cout.good(); }

int FinishOutput(int status)
{
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !OutputFailed())
        return status;
    return Fail(error != 0 ? FormatString(_("cannot write the output: %s"), std::strerror(error))
                           : std::string(_("cannot write the output")));
}
