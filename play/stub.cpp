// Placeholder until play is written; delete when the real files exist.
#include "play/play.h"
void BoardInput() {}
void SetCellDigit(int) {}
int CheckEntries() { return 0; }
void RevealCell(int) {}
void ShowSolution() {}
int IsComplete() { return 0; }
void CompletionTest() {}
void GiveHint() {}
