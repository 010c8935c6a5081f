// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/output_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

bool OutputFailed() { return std::ferror(stdout) || !std::cout.good(); }

int FinishOutput(int status)
{
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !OutputFailed())
        return status;
    if (error != 0)
        std::fprintf(stderr, "numorragenerator: cannot write the output: %s\n", std::strerror(error));
    else
        std::fprintf(stderr, "numorragenerator: cannot write the output\n");
    return 1;
}
