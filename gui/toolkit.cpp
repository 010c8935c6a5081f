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
    // The locale is set already, with numbers kept in "C"; gtk_init would
    // take the numeric locale from the environment again.
    gtk_disable_setlocale();
    gtk_init(argc, argv);
}
