// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/file_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/text.h"
#include "core/translation.h"

int OpenToRead(const std::string& path, struct stat& info)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    // errno is kept across close, which may change it, so the caller sees why fstat failed.
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    // Reads wait again as usual: a device or a pipe delivers when it can.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor returned is open on whatever the name led to at the open, so info describes
    // what later reads get.
    return fd;
}

const char* KindOfFile(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return _("a regular file");
    if (S_ISDIR(info.st_mode))
        return _("a directory");
    if (S_ISFIFO(info.st_mode))
        return _("a named pipe (FIFO)");
    if (S_ISSOCK(info.st_mode))
        return _("a socket");
    // Every other file type falls here, character and block devices among them.
    return _("a device");
}
