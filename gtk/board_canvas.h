// SPDX-License-Identifier: GPL-3.0-or-later
// The board canvas: a focusable drawing area that shows a backing picture and
// turns pointer, key and typed-character input into queued events.
#pragma once

#include <gtk/gtk.h>

inline constexpr int CanvasSize = 364;

// Creates the canvas with its white picture and its input method, inside its
// holder (NewBoardHolder), which is what goes into the window.
GtkWidget* CreateBoardCanvas();
// Frees the picture and the input method (at exit, before the window goes).
void ReleaseBoardCanvas();
