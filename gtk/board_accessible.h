// SPDX-License-Identifier: GPL-3.0-or-later
// The board canvas's widget and what assistive technologies see of it: a
// table of 81 cells named by what the game tells (SetBoardCellName and the
// other calls of gui/gui.h).
#pragma once

#include <gtk/gtk.h>

// A GtkDrawingArea whose accessible is the table of cells.
GtkWidget* NewBoardArea();
// True for the board's area, whose accessible is the table of cells.
bool IsBoardArea(GtkWidget* widget);
// Keeps the text as the board's description without telling anyone (a screen
// reader would say it, besides the cell it follows); false for another widget.
bool KeepBoardDescription(GtkWidget* widget, const char* text);
// A holder for the area, invisible on the screen, that screen readers meet as
// a spreadsheet around the table: in a spreadsheet a screen reader reads the
// cell a move up or down lands on, not its whole row (Orca's default).
GtkWidget* NewBoardHolder(GtkWidget* area);
// The board took or lost the keyboard focus: so does its selected cell.
void BoardAccessibleFocusChanged(GtkWidget* area, bool in);
