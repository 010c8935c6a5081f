// Hint: one cell corrected from the stored solution.
#include "app/game_state.h"
#include "gui/gui.h"
#include "play/play.h"
#include "puzzles/random.h"
#include "render/render.h"

namespace {

bool NeedsHint(int64_t cell) { return PlayerGrid[cell] != CurrentPuzzle.Solution[cell - 1]; }

} // namespace

void GiveHint()
{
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
    SetActiveGadget(BoardCanvas);
    // No completion test: only the player's own digits earn the congratulation.
}
