// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle_file/puzzle_lookup.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libintl.h>

#include "puzzle_file/puzzle_file.h"

#if !defined(NUMORRA_DATA_DIR) || !defined(NUMORRA_TREE_DATA_PATH)
#error "NUMORRA_DATA_DIR must name the installed puzzle directory, NUMORRA_TREE_DATA_PATH the way to it from the programs' folder"
#endif

const char* LevelName(int level) { return IsLevel(level) ? gettext(LevelTable[level - 1].name) : "?"; }

const char* EnglishLevelName(int level) { return IsLevel(level) ? LevelTable[level - 1].name : "?"; }

std::string PuzzleName(int level, long long number) { return std::string(LevelName(level)) + " #" + std::to_string(number); }

std::string PuzzleCaption(int level, long long number, const char* technique)
{
    return PuzzleName(level, number) + " \u00b7 " + gettext(technique);
}

const char* PuzzleFileName(int level) { return IsLevel(level) ? LevelTable[level - 1].fileName : ""; }

const char* InstalledPuzzleDirectory() { return NUMORRA_DATA_DIR; }

std::string RunningProgramDirectory()
{
    char path[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0)
        return {};
    const std::string program(path, size_t(length));
    return program.substr(0, program.rfind('/') + 1);
}

std::string TreeDataDirectory(std::string_view programDirectory)
{
    if (programDirectory.empty())
        return {};
    return std::string(programDirectory) + NUMORRA_TREE_DATA_PATH;
}

int64_t FileSizeOf(const char* path)
{
    struct stat info {};
    if (stat(path, &info) != 0)
        return -1;
    if (S_ISDIR(info.st_mode))
        return -2;
    return int64_t(info.st_size);
}

namespace {

// A file with bytes counts, even when its header turns out bad.
bool HasBytes(const std::string& path) { return FileSizeOf(path.c_str()) > 0; }

} // namespace

std::string ChoosePuzzleFilePath(std::string_view programDirectory, std::string_view treeDirectory,
                                 std::string_view fallbackDirectory, int level)
{
    const char* name = PuzzleFileName(level);
    std::string beside = std::string(programDirectory) + name;
    if (HasBytes(beside))
        return beside;
    if (!treeDirectory.empty()) {
        std::string inTree = std::string(treeDirectory) + name;
        if (HasBytes(inTree))
            return inTree;
    }
    return std::string(fallbackDirectory) + name;
}

std::string ChoosePuzzleFilePath(std::string_view programDirectory, std::string_view fallbackDirectory,
                                 int level)
{
    static const std::string tree = TreeDataDirectory(RunningProgramDirectory());
    return ChoosePuzzleFilePath(programDirectory, tree, fallbackDirectory, level);
}

std::FILE* OpenPuzzleFile(const char* path)
{
    // Opened first, then looked at on the descriptor: only a regular file
    // is read, and the open never waits, so a FIFO named, or put in the
    // file's place, cannot hang the game.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return nullptr;
    }
    if (!CheckPuzzleHeader(file, 0)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}
