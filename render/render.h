// Board drawing. DrawBoard paints the whole board into BoardCanvas's picture
// from the game state and queues a repaint.
#pragma once

void LoadBoardFont();    // font slot 0: "Arial Black", 16 points
void ReleaseBoardFont(); // frees font slot 0 at exit
void DrawBoard();
int ToPixels(double units); // units * BoardScale, halves away from zero
