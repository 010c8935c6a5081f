// Finding a level's puzzle file, opening it and drawing one of its puzzles.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/event_loop.h"
#include "gui/gui.h"
#include "puzzles/puzzles.h"
#include "puzzles/random.h"

#ifndef NUMORRA_DATA_DIR
#error "NUMORRA_DATA_DIR must name the installed puzzle directory"
#endif

namespace {

Text programDirectory;
Text fallbackDirectory = NUMORRA_DATA_DIR;

} // namespace

void SetProgramDirectory(std::string_view argumentZero)
{
    const size_t slash = argumentZero.rfind('/');
    // A bare command name leaves it empty: file names then resolve against
    // the current directory.
    if (slash == std::string_view::npos)
        programDirectory.clear();
    else
        programDirectory.assign(argumentZero.substr(0, slash + 1));
}

const Text& ProgramDirectory() { return programDirectory; }

const char* FallbackDirectory() { return fallbackDirectory.c_str(); }

void SetFallbackDirectory(std::string_view directory) { fallbackDirectory.assign(directory); }

const char* PuzzleFileName(int difficulty)
{
    switch (difficulty) {
    case 1: return "makkelijk.nmp";
    case 2: return "gemiddeld.nmp";
    case 3: return "moeilijk.nmp";
    case 4: return "expert.nmp";
    default: return "";
    }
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

Text PuzzleFilePath(int difficulty)
{
    const char* name = PuzzleFileName(difficulty);
    Text local = programDirectory + name;
    // An empty file or a directory in the program's directory does not count;
    // a file with bytes does, even when its header turns out bad.
    if (FileSizeOf(local.c_str()) > 0)
        return local;
    return fallbackDirectory + name;
}

std::FILE* OpenPuzzleFile(const char* path)
{
    // Only a regular file is opened (a device never is). The open is
    // non-blocking and the type checked again on what was opened, so that a
    // FIFO put in the file's place meanwhile cannot hang the game.
    struct stat info {};
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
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

int64_t PickRandomPuzzle(std::FILE* file, PuzzleRecord& destination)
{
    const int64_t count = ReadPuzzleCount(file);
    if (count <= 0)
        return -1;
    // One draw only: a record that cannot be read fails this pick.
    const int64_t index = RandomBelow(count);
    if (!ReadPuzzleRecord(file, index, destination))
        return -1;
    return index;
}

void PuzzleFileMissing(int difficulty)
{
    Text text = "Puzzle file ";
    text += PuzzleFileName(difficulty);
    text += " not found.\nRun numorragenerator first.";
    ShowMessage(GameTitle, text, MessageWarning);
}
