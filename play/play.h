// SPDX-License-Identifier: GPL-3.0-or-later
// Play: what the player does to the puzzle in play. Cells are numbered 1-81.
#pragma once

#include <cstdint>

void BoardInput();           // one BoardCanvas event
void SetCellDigit(int digit); // 0 clears
int CheckEntries();           // marks wrong cells; returns their number
void RevealCell(int cell);
void ShowSolution();
bool IsComplete(); // every cell holds its solution digit
void CompletionTest();
void GiveHint();
// The print dialog for the puzzle in play; nothing before the first puzzle.
void PrintPuzzleInPlay();
