// SPDX-License-Identifier: GPL-3.0-or-later
// The game's directories for its puzzle files, and drawing one puzzle of a file.
#include "core/game_title.h"
#include "core/translation.h"
#include "gui/gui.h"
#include "puzzles/puzzles.h"
#include "core/random.h"
#include "puzzle_file/program_folders.h"

namespace {

Text programDirectory;
Text treeDirectory{TreeDataDirectory(RunningProgramDirectory())};
Text fallbackDirectory = InstalledDataDirectory();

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

const Text& TreeDirectory() { return treeDirectory; }

void SetTreeDirectory(std::string_view directory) { treeDirectory.assign(directory); }

Text PuzzleFilePath(int difficulty)
{
    return Text(ChoosePuzzleFilePath(programDirectory, treeDirectory, fallbackDirectory, difficulty));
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
    // TRANSLATORS: %s is a puzzle file's name, such as makkelijk.nmp, which
    // stays as it is; numorragenerator is the program that makes the files.
    const Text text = FormatText(_("Puzzle file %s not found.\nRun numorragenerator first."),
                                 PuzzleFileName(difficulty));
    ShowMessage(GameTitle, text, MessageWarning);
}

void PuzzleFileUnreadable(int difficulty)
{
    // TRANSLATORS: %s is a puzzle file's name, such as makkelijk.nmp, which
    // stays as it is. The file holds no puzzles, or the one drawn could not
    // be read; numorragenerator replaces it only once it has been moved away.
    const Text text = FormatText(_("Puzzle file %s is empty or damaged.\nMove it away and run numorragenerator again."),
                                 PuzzleFileName(difficulty));
    ShowMessage(GameTitle, text, MessageWarning);
}
