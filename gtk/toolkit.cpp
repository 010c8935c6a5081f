// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the toolkit: the game always runs on the X11 backend.
#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "core/game_title.h"
#include "gui/gui.h"

void InitToolkit(int* argc, char*** argv)
{
    // putenv keeps the string itself in the environment, so it must live on.
    static char backend[] = "GDK_BACKEND=x11";
    putenv(backend);
    // The game draws with cairo alone; without this GTK loads the GL driver at
    // start (tens of MiB and half the start-up time) for nothing. A user who
    // set GDK_GL keeps the choice.
    static char noGl[] = "GDK_GL=disable";
    if (!std::getenv("GDK_GL"))
        putenv(noGl);
    // WM_CLASS becomes "numorra", "Numorra" however the program was started,
    // the class that the desktop entry names as StartupWMClass.
    g_set_prgname(GameProgram);
    XInitThreads();
    // The locale is set already, with numbers kept in "C"; gtk_init would
    // take the numeric locale from the environment again.
    gtk_disable_setlocale();
    gtk_init(argc, argv);
}
