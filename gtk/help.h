// SPDX-License-Identifier: GPL-3.0-or-later
// The game's help: a Mallard page that a help viewer shows.
#pragma once

#include <gtk/gtk.h>

// Opens "help:numorra" in the desktop's help viewer; without one, a message
// box says where the page is to be read.
void ShowHelp(GtkWindow* parent);
