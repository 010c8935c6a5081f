// SPDX-License-Identifier: GPL-3.0-or-later
// Small services on gadgets: state, focus, title and text.
#include <atk/atk.h>

#include <string>

#include "gtk/board_accessible.h"
#include "gtk/event_queue.h"

int GadgetState(Gadget gadget)
{
    GtkWidget* widget = AsWidget(gadget);
    if (!widget || !GTK_IS_TOGGLE_BUTTON(widget))
        return 0;
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) ? 1 : 0;
}

void SetActiveGadget(Gadget gadget)
{
    GtkWidget* widget = AsWidget(gadget);
    if (!widget)
        return;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (GTK_IS_WINDOW(toplevel) && gtk_widget_get_visible(toplevel))
        gtk_window_present(GTK_WINDOW(toplevel));
    gtk_widget_grab_focus(widget);
}

void SetWindowTitle(Gadget window, std::string_view title)
{
    GtkWidget* widget = AsWidget(window);
    if (widget && GTK_IS_WINDOW(widget))
        gtk_window_set_title(GTK_WINDOW(widget), std::string(title).c_str());
}

void SetGadgetText(Gadget gadget, std::string_view text)
{
    GtkWidget* widget = AsWidget(gadget);
    if (!widget)
        return;
    const std::string copy(text); // GTK wants the text NUL-terminated
    if (GTK_IS_LABEL(widget))
        gtk_label_set_text(GTK_LABEL(widget), copy.c_str());
    else if (GTK_IS_BUTTON(widget))
        gtk_button_set_label(GTK_BUTTON(widget), copy.c_str());
}

void SetGadgetDescription(Gadget gadget, std::string_view text)
{
    if (gadget == 0)
        return;
    const std::string copy(text);
    // The board's description tells the selected cell, which a screen reader
    // already reads as the focus moves to it: it changes quietly.
    if (KeepBoardDescription(AsWidget(gadget), copy.c_str()))
        return;
    AtkObject* accessible = gtk_widget_get_accessible(AsWidget(gadget));
    // Setting it notifies the accessibility bridge, which tells the screen
    // reader (a property change of the focused object is spoken).
    if (accessible && g_strcmp0(atk_object_get_description(accessible), copy.c_str()) != 0)
        atk_object_set_description(accessible, copy.c_str());
}
