// SPDX-License-Identifier: GPL-3.0-or-later
// Hint: one cell corrected from the stored solution.
#include "state/game_state.h"
#include "gui/gui.h"
#include "play/play.h"
#include "core/random.h"
#include "board/board.h"

namespace {

bool NeedsHint(int64_t cell) { return PlayerGrid[cell] != CurrentPuzzle.Solution[cell - 1]; }

} // namespace

void GiveHint()
{
    const int64_t selected = SelectedCell;
    int64_t target = SelectedCell;
    if (CellState[target] == Given || !NeedsHint(target)) {
        int64_t candidates[81];
        int64_t count = 0;
        for (int64_t cell = 1; cell <= 81; ++cell) {
            if (NeedsHint(cell))
                candidates[count++] = cell;
        }
        if (count == 0)
            return; // the grid already matches the solution
        target = candidates[RandomBelow(count)];
        SelectedCell = target;
    }
    RevealCell(int(target));
    DrawBoard();
    // A hint elsewhere moves the selection there, which a screen reader reads
    // as a move; one in place is said. Said before the board takes the focus
    // back: from another control that move of the focus reads the cell.
    if (target == selected)
        AnnounceOnBoard(BoardCanvas, DescribeSelectedCell());
    SetActiveGadget(BoardCanvas);
    // No completion test: only the player's own digits earn the congratulation.
}
