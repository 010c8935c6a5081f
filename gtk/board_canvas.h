// SPDX-License-Identifier: GPL-3.0-or-later
// The board canvas: a focusable drawing area that shows a backing picture and
// turns pointer, key and typed-character input into queued events.
#pragma once

#include <gtk/gtk.h>

#include "painter/board_painter.h"

// The window shows the board at one pixel a board unit (times the screen's
// scale).
inline constexpr int CanvasSize = int(BoardUnits);
static_assert(CanvasSize == BoardUnits, "the board's side is a whole number of pixels");

// Creates the canvas with its white picture and its input method, inside its
// holder (NewBoardHolder), which is what goes into the window.
GtkWidget* CreateBoardCanvas();
// Frees the picture and the input method (at exit, before the window goes).
void ReleaseBoardCanvas();
