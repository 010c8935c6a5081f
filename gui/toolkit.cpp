// Start-up of the toolkit: the game always runs on the X11 backend.
#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "gui/gui.h"

void InitToolkit(int* argc, char*** argv)
{
    // putenv keeps the string itself in the environment, so it must live on.
    static char backend[] = "GDK_BACKEND=x11";
    putenv(backend);
    XInitThreads();
    gtk_init(argc, argv);
}
