/*
 * Splits and joins slash-separated paths as text only, never touching the filesystem; a path with
 * no slash counts as a bare name in ".".
 */
#include "puzzlemaker/file_paths.h"

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a" the slash sits at 0, so "/" is returned rather than an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    // "a" and "b" give "a/b", while "a/" gives "a/b" without a doubled slash.
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string BaseNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
