// Placeholder until board drawing is written; delete when the real files exist.
#include "render/render.h"
void LoadBoardFont() {}
void DrawBoard() {}
int ToPixels(double units) { return int(units); }
