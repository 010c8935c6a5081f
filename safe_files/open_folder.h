// SPDX-License-Identifier: GPL-3.0-or-later
// A folder opened once, by its path, and from then on reached through its
// descriptor alone: every file a run opens, makes, renames or removes there
// is named relative to it (openat, renameat...), so that a path that comes to
// name another folder meanwhile (a symbolic link flipped, the folder moved
// and a copy put in its place) changes nothing of what the run does. The
// path stays only to name files to the user.
#pragma once

#include <string>

class OpenFolder {
public:
    OpenFolder() = default;
    OpenFolder(const OpenFolder& other) : path_(other.path_), fd_(Duplicate(other.fd_)) {}
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder();

    // Opens the folder at path (following a link to it, as a path given on
    // the command line does). An empty text, or the error naming it.
    std::string Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    int OpenError() const { return error_; } // the errno of a failed Open
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // The file name in the folder, as shown to the user: "dir/name".
    std::string PathOf(const std::string& name) const;

private:
    static int Duplicate(int fd);
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
};
