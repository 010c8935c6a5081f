// Start-up of the game and its one event loop.
#include <clocale>

#include "app/board_tables.h"
#include "app/event_loop.h"
#include "app/game_state.h"
#include "gui/gui.h"
#include "puzzles/puzzles.h"
#include "render/render.h"

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    InitToolkit(&argc, &argv);
    // Every table is a zero-filled static array, allocated when the process loads.
    BuildBoardTables();
    SelectedCell = 1;
    BoardScale = 1.0;
    // Puzzle files are looked for beside the program as it was started.
    SetProgramDirectory(argc > 0 ? argv[0] : "");
    LoadBoardFont();
    CreateMainWindow();
    DrawBoard();
    StartNewPuzzle();
    RunEventLoop();
    // The main window was closed: nothing is asked and nothing is saved.
    ReleaseGui();
    ReleaseBoardFont();
    return 0;
}
