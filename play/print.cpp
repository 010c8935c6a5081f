// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the puzzle in play (Ctrl+P): one page, captioned as numorragenerator
// captions its booklets ("Hard #37 · X-Wing"), through the GUI's print dialog.
#include <string>

#include "board/board.h"
#include "gui/gui.h"
#include "play/play.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "solver/solver.h"
#include "state/game_state.h"

void PrintPuzzleInPlay()
{
    if (PuzzleLoaded != 1)
        return;
    const std::string caption = PuzzleCaption(int(CurrentDifficulty), static_cast<long long>(PuzzleNumber),
                                              TechniqueName(CurrentPuzzle.HardestTechnique));
    PrintPuzzle(MainWindow, caption, PrintedBoard(false), PrintedBoard(true));
    SetActiveGadget(BoardCanvas);
}
