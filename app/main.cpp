// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game and its one event loop.
#include <clocale>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "core/board_tables.h"
#include "app/event_loop.h"
#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "puzzle_file/program_folders.h"
#include "puzzle_file/puzzle_lookup.h"
#include "gui/gui.h"
#include "play/address_space.h"
#include "puzzles/puzzles.h"
#include "board/board.h"

namespace {

// One of the game's own options among the arguments, before a "--" (after
// it, as GTK reads them, arguments are no options).
bool Asked(int argc, char** argv, std::initializer_list<std::string_view> names)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            return false;
        for (std::string_view name : names)
            if (argument == name)
                return true;
    }
    return false;
}

// A full disk or a closed output is a failure, not a printed text.
int Written(bool printed)
{
    return printed && std::fflush(stdout) == 0 ? 0 : 1;
}

// The usage, in the player's language. GTK's own options work as in every GTK
// program; its --help is not offered by gtk_init, so the game says so itself.
int PrintUsage()
{
    // TRANSLATORS: numorra --help. %1$s is the program's name (numorra),
    // %2$s the tool's (numorragenerator); the options stay as they are.
    const Text usage = FormatText(_("Usage: %1$s [OPTION...]\n"
                                    "A Sudoku game: solve 9×9 puzzles of four levels, drawn at random\n"
                                    "from the puzzle files that %2$s makes.\n"
                                    "\n"
                                    "  -h, --help     show this help and exit\n"
                                    "      --version  show the version and exit\n"
                                    "\n"
                                    "Every other option is GTK's, for example --display=DISPLAY.\n"
                                    "The manual page says more: man %1$s\n"),
                                  GameProgram, GeneratorProgram);
    return Written(std::fputs(usage.c_str(), stdout) >= 0);
}

// Under a low limit GLib would end the game by a signal (a trap or a
// segmentation fault) at its first failed allocation, with a window half
// made or just shown.
int TooLittleAddressSpace(int64_t limit)
{
    // TRANSLATORS: on the terminal when the game cannot start under a memory
    // limit. %1$s is the program's name (numorra); %2$lld and %3$lld are
    // sizes in megabytes (MB); ulimit -v stays as it is.
    const Text text = FormatText(_("%1$s: not enough memory to start: the game needs %2$lld MB of address space, "
                                   "and the limit (ulimit -v) allows %3$lld MB\n"),
                                 GameProgram, static_cast<long long>(StartupAddressSpace / Megabyte),
                                 static_cast<long long>(limit / Megabyte));
    std::fputs(text.c_str(), stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (Asked(argc, argv, {"--version"}))
        return Written(std::printf("%s %s\n", GameTitle, GameVersion) >= 0);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // The player's language, from the catalogues of the tree the game runs from.
    UseTranslations(RunningProgramDirectory(), true);
    // Before GTK: the usage needs no display.
    if (Asked(argc, argv, {"--help", "-h"}))
        return PrintUsage();
    // Only the limit is needed here: nothing of note is mapped yet.
    if (const int64_t limit = AddressSpaceLimit(); limit >= 0 && limit < StartupAddressSpace)
        return TooLittleAddressSpace(limit);
    InitToolkit(&argc, &argv);
    // Every table is a zero-filled static array, allocated when the process
    // loads; the game state starts as state/game_state.cpp sets it.
    BuildBoardTables();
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
