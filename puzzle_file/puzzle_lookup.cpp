// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle_file/puzzle_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "puzzle_file/puzzle_file.h"
#include "puzzle_file/program_folders.h"

const char* PuzzleFileName(int level) { return IsLevel(level) ? LevelTable[level - 1].fileName : ""; }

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
