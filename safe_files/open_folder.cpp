// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/open_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/translation.h"
#include "safe_files/file_paths.h"

OpenFolder::~OpenFolder()
{
    if (fd_ >= 0)
        close(fd_);
}

// F_DUPFD_CLOEXEC gives each copy a descriptor of its own, so each destructor closes only its own;
// a folder that is not open copies as -1.
int OpenFolder::Duplicate(int fd) { return fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1; }

std::string OpenFolder::Open(const std::string& path)
{
    if (fd_ >= 0)
        close(fd_);
    path_ = path;
    // An empty path opens the current directory; path_ stays empty, so PathOf shows bare names.
    fd_ = open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error_ = fd_ < 0 ? errno : 0;
    if (fd_ < 0)
        return PathFailure(_("cannot write into %s: %s"), path, error_);
    return {};
}

std::string OpenFolder::PathOf(const std::string& name) const { return JoinPath(path_, name); }
