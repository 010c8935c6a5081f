// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game and its one event loop.
#include <clocale>
#include <cstdio>
#include <string_view>

#include "core/board_tables.h"
#include "app/event_loop.h"
#include "state/game_state.h"
#include "core/game_title.h"
#include "core/translation.h"
#include "puzzle_file/puzzle_lookup.h"
#include "gui/gui.h"
#include "puzzles/puzzles.h"
#include "board/board.h"

namespace {

// "--version" anywhere among the arguments: the version that About shows.
bool VersionAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--version")
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (VersionAsked(argc, argv)) {
        // A full disk or a closed output is a failure, not a printed version.
        const bool written = std::printf("%s %s\n", GameTitle, GameVersion) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // The player's language, from the catalogues of the tree the game runs from.
    UseTranslations(RunningProgramDirectory(), true);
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
