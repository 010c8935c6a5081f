// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle_file/program_folders.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#if !defined(NUMORRA_DATA_DIR) || !defined(NUMORRA_TREE_DATA_PATH)
#error "NUMORRA_DATA_DIR must name the installed puzzle directory, NUMORRA_TREE_DATA_PATH the way to it from the programs' folder"
#endif

const char* InstalledDataDirectory() { return NUMORRA_DATA_DIR; }

std::string RunningProgramDirectory()
{
    char path[PATH_MAX + 1];
    // readlink writes no terminating null, so its returned length bounds the string; an error (-1)
    // gives an empty folder.
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0)
        return {};
    const std::string program(path, size_t(length));
    // "/usr/bin/numorra" gives "/usr/bin/"; with no '/', npos + 1 wraps to 0 and the result is
    // empty.
    return program.substr(0, program.rfind('/') + 1);
}

std::string TreeDataDirectory(std::string_view programDirectory)
{
    if (programDirectory.empty())
        return {};
    // Plain joining: the folder must already end in '/', as RunningProgramDirectory returns it.
    return std::string(programDirectory) + NUMORRA_TREE_DATA_PATH;
}

int64_t FileSizeOf(const char* path)
{
    struct stat info {};
    if (stat(path, &info) != 0)
        return -1;
    // A directory answers -2 instead of its st_size, so callers can tell it from a missing file.
    if (S_ISDIR(info.st_mode))
        return -2;
    return int64_t(info.st_size);
}
