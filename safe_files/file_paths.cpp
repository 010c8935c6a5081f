// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/file_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/text.h"
#include "core/translation.h"

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string BaseNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MakeMissingDirectory(const std::string& dir, bool& made)
{
    made = false;
    struct stat info {};
    if (dir.empty() || stat(dir.c_str(), &info) == 0 || errno != ENOENT)
        return {}; // what is wrong with it is for its first use to say
    // Each missing part from the top down, as mkdir -p does.
    for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string part = dir.substr(0, end);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return PathFailure(_("cannot make the directory %s: %s"), part, errno);
        if (end == std::string::npos)
            break;
    }
    made = true;
    return {};
}

std::string PathFailure(const char* format, const std::string& path, int error)
{
    return FormatString(format, path.c_str(), std::strerror(error));
}
