// Board drawing. DrawBoard paints the whole board into BoardCanvas's picture
// from the game state and queues a repaint.
#pragma once

#include "app/text.h"
#include "render/surface_drawing.h" // LoadBoardFont, ReleaseBoardFont

void DrawBoard();
int ToPixels(double units); // units * BoardScale, halves away from zero
// "Row 2, column 3: 5, entry, marked wrong", "Row 1, column 1: empty": the
// selected cell, its digit, whose digit it is (given, entry or revealed) and
// its red mark. Rows and columns are counted from 1 here, as a player does.
Text DescribeSelectedCell();
Text DescribeCell(int cell); // the same for any cell 1-81
