// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the puzzle in play (Ctrl+P): one page, captioned as numorragenerator
// captions its booklets ("Hard #37 · X-Wing"), through the GUI's print dialog.
#include <string>

#include "board/board.h"
#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "gui/gui.h"
#include "play/address_space.h"
#include "play/play.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "solver/solver.h"
#include "state/game_state.h"

void PrintPuzzleInPlay()
{
    if (PuzzleLoaded != 1)
        return;
    // GLib would end the game by a signal where the dialog's first
    // allocation fails; the player keeps the puzzle instead.
    if (const AddressSpace space = CurrentAddressSpace(); !AddressSpaceLeft(space, PrintAddressSpace)) {
        // TRANSLATORS: %lld is the memory the game may use, in megabytes
        // (MB), as the player's ulimit -v set it; ulimit -v stays as it is.
        const Text text = FormatText(_("Not enough memory to print: the game may use only %lld MB (ulimit -v).\n"
                                       "Start it with a higher limit to print."),
                                     static_cast<long long>(space.limit / Megabyte));
        ShowMessage(GameTitle, text, MessageWarning);
        SetActiveGadget(BoardCanvas);
        return;
    }
    const std::string caption = PuzzleCaption(int(CurrentDifficulty), static_cast<long long>(PuzzleNumber),
                                              TechniqueName(CurrentPuzzle.HardestTechnique));
    PrintPuzzle(MainWindow, caption, PrintedBoard(false), PrintedBoard(true));
    SetActiveGadget(BoardCanvas);
}
