// SPDX-License-Identifier: GPL-3.0-or-later
// All state of the game, in one place. It is global, of fixed size, zero at
// start and kept until exit; only the GUI thread touches it.
//
// Cells are numbered 1-81 here (cell = row * 9 + column + 1); element 0 of the
// cell arrays is never used. Cell c here is cell c - 1 of the board tables, of
// the solver and of a puzzle record.
#pragma once

#include <cstdint>

#include "gui/gui.h"
#include "puzzle_file/levels.h"
#include "puzzle_file/puzzle_file.h"

enum CellStateValue : int64_t { Open = 0, Given = 1, Revealed = 2 };

extern int64_t PlayerGrid[82]; // 0 = empty, 1-9
extern int64_t CellState[82];  // Open, Given or Revealed
extern int64_t WrongMarks[82]; // 1 = the last Check found the cell wrong

extern PuzzleRecord CurrentPuzzle; // the puzzle in play, as read from its file

extern int64_t PuzzleLoaded;      // 1 from the first successful start of a puzzle on
extern int64_t PuzzleSolved;      // 1 once the congratulation was shown for this puzzle
extern int64_t SolutionShown;     // 1 once Show solution was used on this puzzle
extern int64_t CurrentDifficulty; // 1-4 of the puzzle in play, 0 before the first
extern int64_t PuzzleNumber;      // its number in its level's file, from 1; 0 before the first
extern bool WrongMarksToTell;     // from a Check that marked cells until the next change of
                                  // the grid: the board tells them when it takes the focus
extern int64_t SelectedCell;      // 1-81
extern double BoardScale;         // device pixels per board unit

// Handles of the main window and its gadgets, filled in when the window is made.
extern Gadget MainWindow;
extern Gadget BoardCanvas;
extern Gadget LevelOptions[LevelCount + 1]; // entries 1-4 by level; 0 unused
extern Gadget NewPuzzleButton;
extern Gadget CheckButton;
extern Gadget HintButton;
extern Gadget ShowSolutionButton;
extern Gadget InfoText;
extern Gadget AboutButton;

// Puts every value above back to its value at start-up (tests start from it).
void ResetGameState();
