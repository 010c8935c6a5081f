// SPDX-License-Identifier: GPL-3.0-or-later
// The game's help: a guide of Mallard pages that a help viewer shows, and
// their HTML for a web browser.
#pragma once

#include <gtk/gtk.h>

// Opens the guide's index ("help:numorra") in the desktop's help viewer;
// without one, the same page as HTML, in the player's language, in the desktop's web browser; with
// neither, a message box says what to install.
void ShowHelp(GtkWindow* parent);
