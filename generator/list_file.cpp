// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/list_file.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "safe_files/file_reading.h"

int OpenList(const std::string& path, std::string& problem)
{
    struct stat info {};
    // Opened without waiting for a pipe's writer, so that what was opened
    // can be looked at first.
    const int fd = OpenToRead(path, info);
    if (fd < 0) {
        problem = std::strerror(errno);
        return -1;
    }
    if (S_ISDIR(info.st_mode)) {
        close(fd);
        problem = std::strerror(EISDIR);
        return -1;
    }
    // A named pipe read before its writer came would seem empty: wait for
    // the writer's first bytes or its end.
    if (S_ISFIFO(info.st_mode)) {
        pollfd waiting{fd, POLLIN, 0};
        while (poll(&waiting, 1, -1) < 0 && errno == EINTR) {
        }
    }
    problem.clear();
    return fd;
}
