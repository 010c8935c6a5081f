// SPDX-License-Identifier: GPL-3.0-or-later
// DrawBoard: the game state described as a BoardPicture and painted into the
// canvas's picture by the board's painter.
#include "state/game_state.h"
#include "painter/board_painter.h"
#include "board/drawing.h"
#include "board/board.h"

namespace {

CellKind KindOf(int64_t state)
{
    switch (state) {
    case Given: return CellKind::Given;
    case Revealed: return CellKind::Revealed;
    default: return CellKind::Open;
    }
}

// Game cells are numbered 1-81, the painter's 0-80. Nothing is selected
// before the first puzzle.
BoardPicture DescribeBoard()
{
    BoardPicture board;
    for (int cell = 1; cell <= 81; ++cell) {
        const int64_t digit = PlayerGrid[cell];
        board.digits[cell - 1] = digit >= 1 && digit <= 9 ? uint8_t(digit) : 0;
        board.kinds[cell - 1] = KindOf(CellState[cell]);
        board.wrong[cell - 1] = WrongMarks[cell] != 0;
    }
    board.selected = PuzzleLoaded == 1 ? int(SelectedCell - 1) : -1;
    return board;
}

} // namespace

BoardPicture PrintedBoard(bool playersDigits)
{
    BoardPicture board = DescribeBoard();
    board.wrong = {};
    board.selected = -1;
    if (!playersDigits) {
        for (int cell = 0; cell < 81; ++cell) {
            if (board.kinds[cell] != CellKind::Given) {
                board.digits[cell] = 0; // an empty open cell
                board.kinds[cell] = CellKind::Open;
            }
        }
    }
    return board;
}

int ToPixels(double units)
{
    return UnitsToDevice(units, BoardScale);
}

void DrawBoard()
{
    CanvasDrawing drawing;
    if (!drawing.Begin(BoardCanvas))
        return;
    // The picture is square: its width is the board's side.
    BoardScale = drawing.Width() / BoardUnits;
    PaintBoard(drawing, DescribeBoard(), drawing.Width());
    drawing.End();
    DescribeBoardInWords();
}

void DescribeBoardInWords()
{
    for (int cell = 1; cell <= 81; ++cell)
        SetBoardCellName(BoardCanvas, cell, DescribeCell(cell));
    SetBoardSelection(BoardCanvas, SelectedCell >= 1 && SelectedCell <= 81 ? int(SelectedCell) : 1);
    SetGadgetDescription(BoardCanvas, DescribeSelectedCell());
}
