// SPDX-License-Identifier: GPL-3.0-or-later
// Judging the player's grid against the stored solution: Check, Show
// solution and the completion test.
#include "state/game_state.h"
#include "core/game_title.h"
#include "core/translation.h"
#include "gui/gui.h"
#include "play/play.h"
#include "board/board.h"

namespace {

int64_t SolutionDigit(int cell) { return CurrentPuzzle.Solution[cell - 1]; }

// Empty cells are never wrong; revealed cells count like open ones.
bool IsWrong(int cell)
{
    return CellState[cell] != Given && PlayerGrid[cell] != 0 && PlayerGrid[cell] != SolutionDigit(cell);
}

} // namespace

int CheckEntries()
{
    // Earlier marks stay: every write, reveal and new puzzle clears its own
    // cell's mark, so a mark left over still sits on a wrong digit.
    int wrong = 0;
    for (int cell = 1; cell <= 81; ++cell) {
        if (IsWrong(cell)) {
            WrongMarks[cell] = 1;
            ++wrong;
        }
    }
    WrongMarksToTell = wrong != 0;
    DrawBoard();
    return wrong;
}

void RevealCell(int cell)
{
    if (cell < 1 || cell > 81)
        return;
    PlayerGrid[cell] = SolutionDigit(cell);
    CellState[cell] = Revealed;
    WrongMarks[cell] = 0;
    WrongMarksToTell = false;
}

void ShowSolution()
{
    // Set first: from now on this puzzle never earns the congratulation.
    SolutionShown = 1;
    WrongMarksToTell = false;
    for (int cell = 1; cell <= 81; ++cell) {
        if (PlayerGrid[cell] != SolutionDigit(cell))
            RevealCell(cell);
    }
    DrawBoard();
    // The focus stays where it was, on this button after a key: it is said there.
    // TRANSLATORS: what a screen reader says when Show solution has filled the board.
    AnnounceAtFocus(MainWindow, _("Solution shown"));
}

bool IsComplete()
{
    for (int cell = 1; cell <= 81; ++cell) {
        if (PlayerGrid[cell] != SolutionDigit(cell))
            return false;
    }
    return true;
}

void CompletionTest()
{
    if (PuzzleSolved != 0 || SolutionShown != 0 || !IsComplete())
        return;
    PuzzleSolved = 1;
    ShowMessage(GameTitle, _("Congratulations, the puzzle is solved!"), MessageInfo);
}
