// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/event_loop.h"

#include "state/game_state.h"
#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "assets/logo.h"
#include "play/play.h"
#include "puzzles/puzzles.h"

namespace {

// Shows how many cells CheckEntries counts as wrong, or a no-mistakes message when it counts none,
// then gives focus back to the board.
void CheckAction()
{
    const int wrong = CheckEntries();
    // TRANSLATORS: the answer of Check; the English says "cell(s)" for any
    // number (1 to 81).
    const Text text = wrong == 0 ? Text(_("No mistakes found."))
                                 : FormatText(ngettext("%d cell(s) wrong, marked red.",
                                                       "%d cell(s) wrong, marked red.", wrong),
                                              wrong);
    ShowMessage(GameTitle, text, MessagePlain);
    SetActiveGadget(BoardCanvas);
}

// Routes one gadget event to its action; Check, Hint and Show Solution do nothing unless
// PuzzleLoaded is 1.
void DispatchGadgetEvent(Gadget gadget)
{
    if (gadget == BoardCanvas) {
        BoardInput();
    } else if (gadget == NewPuzzleButton) {
        StartNewPuzzle();
    } else if (gadget == CheckButton) {
        if (PuzzleLoaded == 1)
            CheckAction();
    } else if (gadget == HintButton) {
        if (PuzzleLoaded == 1)
            GiveHint();
    } else if (gadget == ShowSolutionButton) {
        if (PuzzleLoaded == 1)
            ShowSolution();
    } else if (gadget == MainWindow && EventType() == WindowPrintKey) {
        PrintPuzzleInPlay();
    } else if (gadget == AboutButton) {
        // The About text is the game title and version joined by one space.
        Text version = GameTitle;
        version += " ";
        version += GameVersion;
        ShowAboutDialog(MainWindow, version, LogoPngBegin(), LogoPngEnd());
        SetActiveGadget(BoardCanvas);
    } else {
        // Levels run from 1 to LevelCount, so LevelOptions is indexed from 1; a gadget matching no
        // level is ignored.
        for (int level = 1; level <= LevelCount; ++level) {
            if (gadget == LevelOptions[level]) {
                // Choosing the level already in play starts nothing.
                if (level != CurrentDifficulty)
                    StartNewPuzzle();
                return;
            }
        }
    }
}

} // namespace

// Blocks in WaitEvent each turn and returns only on the close code; event codes other than close
// and gadget are skipped.
void RunEventLoop()
{
    for (;;) {
        const int code = WaitEvent();
        if (code == EventCodeClose)
            return;
        if (code == EventCodeGadget)
            DispatchGadgetEvent(EventGadget());
    }
}
