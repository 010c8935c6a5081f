// SPDX-License-Identifier: GPL-3.0-or-later
// Draws one board state with the game's own drawing code into a picture and
// writes it as a PNG: the reference that end-to-end tests compare the real
// window's canvas with, pixel for pixel.
//
//     board_snapshot OUT.png WIDTH DEVICE_SCALE SELECTED DIGITS STATES WRONG
//
// DIGITS, STATES and WRONG hold 81 characters each, cell 1 first: the digit
// (0 = empty), the state (0 open, 1 given, 2 revealed) and the red mark (0/1).
// The puzzle counts as loaded.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "state/game_state.h"
#include "board/board.h"
#include "tests/support/fake_gui.h"

namespace {

bool CellText(const char* text, char highest)
{
    const std::string s(text);
    if (s.size() != 81)
        return false;
    for (char ch : s) {
        if (ch < '0' || ch > highest)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 8 || !CellText(argv[5], '9') || !CellText(argv[6], '2') || !CellText(argv[7], '1')) {
        std::fprintf(stderr, "usage: %s OUT.png WIDTH DEVICE_SCALE SELECTED DIGITS STATES WRONG\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int scale = std::atoi(argv[3]);
    const int selected = std::atoi(argv[4]);
    if (width < 1 || width > 4096 || scale < 1 || scale > 8 || selected < 1 || selected > 81) {
        std::fprintf(stderr, "%s: width, scale or selected cell out of range\n", argv[0]);
        return 2;
    }
    ResetFake();
    LoadBoardFont();
    SetFakePictureSize(width, width);
    Fake().deviceScale = scale;
    PuzzleLoaded = 1;
    SelectedCell = selected;
    for (int cell = 1; cell <= 81; ++cell) {
        PlayerGrid[cell] = argv[5][cell - 1] - '0';
        CellState[cell] = argv[6][cell - 1] - '0';
        WrongMarks[cell] = argv[7][cell - 1] - '0';
    }
    DrawBoard();
    const cairo_status_t status = cairo_surface_write_to_png(Fake().picture, argv[1]);
    ReleaseBoardFont();
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: %s\n", argv[1], cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
