// The board canvas's widget and what assistive technologies see of it: a
// table of 81 cells named by what they show (render's DescribeCell).
#pragma once

#include <gtk/gtk.h>

// A GtkDrawingArea whose accessible is the table of cells.
GtkWidget* NewBoardArea();
// Renames the cells that changed and moves the selection to SelectedCell;
// called after every drawing of the board.
void UpdateBoardAccessible(GtkWidget* area);
// The board took or lost the keyboard focus: so does its selected cell.
void BoardAccessibleFocusChanged(GtkWidget* area, bool in);
