// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/list_file.h"

#include <cerrno>
#include <cstring>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/file_reading.h"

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
