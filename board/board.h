// SPDX-License-Identifier: GPL-3.0-or-later
// Board drawing. DrawBoard paints the whole board into BoardCanvas's picture
// from the game state and queues a repaint.
#pragma once

#include "core/text.h"
#include "painter/board_painter.h"
#include "painter/surface_drawing.h" // LoadBoardFont, ReleaseBoardFont

// Draws the board and describes it in words (DescribeBoardInWords).
void DrawBoard();
// What the board shows, for those who cannot see it: every cell's name, the
// selected cell, and the board's description, which tells the selected cell.
void DescribeBoardInWords();
int ToPixels(double units); // units * BoardScale, halves away from zero
// The board of the puzzle in play as printed: its clues, and with
// playersDigits every other digit on the board too (the player's blue, the
// revealed green); no selection and no red marks.
BoardPicture PrintedBoard(bool playersDigits);
// "Row 2, column 3: 5, entry, marked wrong", "Row 1, column 1: empty": the
// selected cell, its digit, whose digit it is (given, entry or revealed) and
// its red mark. Rows and columns are counted from 1 here, as a player does.
Text DescribeSelectedCell();
Text DescribeCell(int cell); // the same for any cell 1-81
// "Row 1, column 1: 1, clue, cannot be changed": a digit typed or cleared on
// the selected cell, a clue.
Text DescribeRefusedEntry();
// "Marked wrong: row 2, column 2; row 5, column 8", or empty when no cell is
// marked.
Text DescribeWrongMarks();
