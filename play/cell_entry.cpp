// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting cells with the mouse and the arrow keys, typing and clearing digits.
#include <cmath>

#include "state/game_state.h"
#include "gui/gui.h"
#include "play/play.h"
#include "painter/board_painter.h"
#include "board/board.h"

namespace {

// The click is taken in the painter's board units, where the grid starts at
// GridOrigin and each cell is CellUnits wide.
void SelectAt(double pixelX, double pixelY)
{
    // Default rounding mode: halves go to the even neighbour.
    const double x = std::nearbyint(pixelX / BoardScale - GridOrigin);
    const double y = std::nearbyint(pixelY / BoardScale - GridOrigin);
    // Compared as doubles so that an infinite or NaN position is simply outside.
    if (!(x >= 0 && x < GridUnits && y >= 0 && y < GridUnits))
        return;
    SelectedCell = int64_t(y) / CellUnits * 9 + int64_t(x) / CellUnits + 1;
    DrawBoard();
}

void TypeCharacter(int code)
{
    if (code >= '1' && code <= '9')
        SetCellDigit(code - '0');
    else if (code == '0' || code == ' ')
        SetCellDigit(0);
}

void PressKey(int key)
{
    int64_t row = (SelectedCell - 1) / 9;
    int64_t column = (SelectedCell - 1) % 9;
    switch (key) {
    case KeyLeft: column = (column + 8) % 9; break;
    case KeyRight: column = (column + 1) % 9; break;
    case KeyUp: row = (row + 8) % 9; break;
    case KeyDown: row = (row + 1) % 9; break;
    case KeyDelete:
    case KeyBackSpace: SetCellDigit(0); return;
    default: return; // keypad arrows and keypad Delete included
    }
    SelectedCell = row * 9 + column + 1;
    DrawBoard();
}

} // namespace

void BoardInput()
{
    switch (EventType()) {
    case CanvasButtonDown: SelectAt(EventX(), EventY()); break;
    case CanvasCharacter: TypeCharacter(EventKey()); break;
    case CanvasKeyDown: PressKey(EventKey()); break;
    case CanvasFocusIn:
        // Back on the board after Check's message (or from another control):
        // the marks of that Check are told until the grid changes.
        if (WrongMarksToTell)
            AnnounceOnBoard(BoardCanvas, DescribeWrongMarks());
        break;
    case CanvasRescaled: DrawBoard(); break;
    default: break;
    }
}

void SetCellDigit(int digit)
{
    if (PuzzleLoaded == 0)
        return;
    if (CellState[SelectedCell] == Given) {
        AnnounceOnBoard(BoardCanvas, DescribeRefusedEntry());
        return;
    }
    // Any write clears the red mark, even the same wrong digit again; the
    // cell keeps its state, so an overwritten revealed cell stays revealed.
    PlayerGrid[SelectedCell] = digit;
    WrongMarks[SelectedCell] = 0;
    WrongMarksToTell = false;
    DrawBoard();
    // The cell keeps the focus, so nothing else tells a screen reader.
    AnnounceOnBoard(BoardCanvas, DescribeSelectedCell());
    if (digit != 0)
        CompletionTest();
}
