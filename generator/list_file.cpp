// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/list_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/file_reading.h"

namespace {

// For the result of OpenToRead: an empty text when fd may be read as a
// list, else why not.
std::string ListProblem(int fd, const struct stat& info)
{
    if (fd < 0)
        return std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        // TRANSLATORS: %s is a kind of file ("a named pipe").
        return FormatString(_("it is %s; give what it holds on standard input (-)"), KindOfFile(info));
    return {};
}

} // namespace

int OpenList(const std::string& path, std::string& problem)
{
    struct stat info {};
    const int fd = OpenToRead(path, info);
    problem = ListProblem(fd, info);
    if (problem.empty())
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}
