// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/game_state.h"

#include <cstring>

int64_t PlayerGrid[82];
int64_t CellState[82];
int64_t WrongMarks[82];
PuzzleRecord CurrentPuzzle;
int64_t PuzzleLoaded;
int64_t PuzzleSolved;
int64_t SolutionShown;
int64_t CurrentDifficulty;
int64_t PuzzleNumber;
bool WrongMarksToTell;
namespace {

// What the game starts with besides zeros: the top-left cell selected, the
// board at the scale of an ordinary screen.
constexpr int64_t StartSelectedCell = 1;
constexpr double StartBoardScale = 1.0;

} // namespace

int64_t SelectedCell = StartSelectedCell;
double BoardScale = StartBoardScale;

Gadget MainWindow;
Gadget BoardCanvas;
Gadget LevelOptions[LevelCount + 1];
Gadget NewPuzzleButton;
Gadget CheckButton;
Gadget HintButton;
Gadget ShowSolutionButton;
Gadget InfoText;
Gadget AboutButton;

void ResetGameState()
{
    std::memset(PlayerGrid, 0, sizeof PlayerGrid);
    std::memset(CellState, 0, sizeof CellState);
    std::memset(WrongMarks, 0, sizeof WrongMarks);
    std::memset(&CurrentPuzzle, 0, sizeof CurrentPuzzle);
    PuzzleLoaded = PuzzleSolved = SolutionShown = CurrentDifficulty = PuzzleNumber = 0;
    WrongMarksToTell = false;
    SelectedCell = StartSelectedCell;
    BoardScale = StartBoardScale;
}
