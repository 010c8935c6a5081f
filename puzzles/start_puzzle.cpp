// SPDX-License-Identifier: GPL-3.0-or-later
// Installing a random puzzle of the selected level as the puzzle in play.
#include "state/game_state.h"
#include "core/game_title.h"
#include "core/translation.h"
#include "gui/gui.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "puzzles/puzzles.h"
#include "board/board.h"
#include "solver/solver.h"

Text PuzzleInformation(int clues, int technique)
{
    // TRANSLATORS: the first line of the puzzle's information beside the
    // board: its number of clues (17 to 81). The English has one form for
    // every number.
    Text info = FormatText(ngettext("%d given digits", "%d given digits", clues), clues);
    info += "\n";
    // TRANSLATORS: followed on the next line by a technique's name.
    info += _("Hardest technique:");
    info += "\n";
    info += ShownTechniqueName(technique);
    return info;
}

namespace {

// Returns the puzzle's title.
Text InstallPuzzle(const PuzzleRecord& record, int difficulty, int64_t index)
{
    CurrentPuzzle = record;
    for (int cell = 1; cell <= 81; ++cell) {
        PlayerGrid[cell] = CurrentPuzzle.Givens[cell - 1];
        WrongMarks[cell] = 0;
        CellState[cell] = PlayerGrid[cell] != 0 ? Given : Open;
    }
    PuzzleLoaded = 1;
    SetPrintAvailable(true);
    PuzzleSolved = 0;
    SolutionShown = 0;
    WrongMarksToTell = false;
    CurrentDifficulty = difficulty;
    PuzzleNumber = index + 1;

    Text title = GameTitle;
    title += " - ";
    title += PuzzleName(difficulty, index + 1).c_str();
    SetWindowTitle(MainWindow, title);

    SetGadgetText(InfoText, PuzzleInformation(CurrentPuzzle.GivenCount, CurrentPuzzle.HardestTechnique));
    return title;
}

} // namespace

int SelectedDifficulty()
{
    for (int level = 1; level <= LevelCount; ++level) {
        if (GadgetState(LevelOptions[level]) != 0)
            return level;
    }
    return 1;
}

void StartNewPuzzle()
{
    const int difficulty = SelectedDifficulty();
    const Text path = PuzzleFilePath(difficulty);
    std::FILE* file = OpenPuzzleFile(path.c_str());
    if (!file) {
        PuzzleFileMissing(difficulty);
        return;
    }
    // Read into a scratch record: a failed read must leave the puzzle in play
    // untouched.
    PuzzleRecord scratch;
    const int64_t index = PickRandomPuzzle(file, scratch);
    std::fclose(file);
    if (index < 0) {
        PuzzleFileUnreadable(difficulty);
        return;
    }
    // A new title is heard as the window's title changes; the same puzzle
    // drawn again keeps the title, so it is said.
    const bool sameTitle = PuzzleLoaded == 1 && CurrentDifficulty == difficulty && PuzzleNumber == index + 1;
    const Text title = InstallPuzzle(scratch, difficulty, index);
    DrawBoard();
    SetActiveGadget(BoardCanvas);
    if (sameTitle)
        AnnounceOnBoard(BoardCanvas, title);
}
