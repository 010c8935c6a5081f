// SPDX-License-Identifier: GPL-3.0-or-later
// Saying what an action did without moving the keyboard focus. A screen
// reader speaks a new description of the object it follows, the one with the
// focus: on the board the selected cell (AnnounceOnBoard), elsewhere the
// focused control itself. Such a control keeps the message as its
// description until the focus leaves it and only then takes back its own
// words (its tooltip, as GTK gives it): told while the control still has the
// focus, the screen reader would read them out after the message.
#include <atk/atk.h>

#include <string>
#include <utility>

#include "gtk/board_accessible.h"
#include "gtk/event_queue.h"

namespace {

GtkWidget* speaker = nullptr; // the control that holds a message as its description
gchar* ownWords = nullptr;    // its description before; null: none of its own, GTK gives the tooltip
bool ownWordsKept = false;

void GiveBackOwnWords()
{
    if (speaker) {
        AtkObject* accessible = gtk_widget_get_accessible(speaker);
        g_object_remove_weak_pointer(G_OBJECT(speaker), reinterpret_cast<gpointer*>(&speaker));
        speaker = nullptr;
        // ATK sets no null description, the one that gives the tooltip: put
        // it back in place, then tell the change, while the screen reader
        // follows another object and says nothing of it.
        g_free(accessible->description);
        accessible->description = std::exchange(ownWords, nullptr);
        g_object_notify(G_OBJECT(accessible), "accessible-description");
    }
    g_clear_pointer(&ownWords, g_free); // of a control destroyed meanwhile
    ownWordsKept = false;
}

guint giveBack = 0; // the pending call of GiveBackOnceTheFocusIsTold

gboolean GiveBackOnceTheFocusIsTold(gpointer)
{
    giveBack = 0;
    if (ownWordsKept && !(speaker && gtk_widget_is_focus(speaker)))
        GiveBackOwnWords();
    return G_SOURCE_REMOVE;
}

// The window has moved its focus. GTK tells the screen reader so at once and
// once more when idle, and Orca follows only the second telling: the control
// that spoke takes back its words after that, unheard.
void OnFocusMoved(GtkWindow*, GtkWidget* focus, gpointer)
{
    if (ownWordsKept && focus != speaker && giveBack == 0)
        giveBack = g_idle_add_full(G_PRIORITY_LOW, GiveBackOnceTheFocusIsTold, nullptr, nullptr);
}

void WatchFocus(GtkWidget* window)
{
    static const char watched[] = "numorra-focus-watched";
    if (g_object_get_data(G_OBJECT(window), watched))
        return;
    g_signal_connect_after(window, "set-focus", G_CALLBACK(OnFocusMoved), nullptr);
    g_object_set_data(G_OBJECT(window), watched, GINT_TO_POINTER(1));
}

} // namespace

void AnnounceAtFocus(Gadget window, std::string_view text)
{
    GtkWidget* toplevel = AsWidget(window);
    if (!toplevel || !GTK_IS_WINDOW(toplevel))
        return;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(toplevel));
    if (IsBoardArea(focus)) {
        AnnounceOnBoard(AsGadget(focus), text);
        return;
    }
    GtkWidget* widget = focus ? focus : toplevel;
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    if (!accessible)
        return;
    if (!ownWordsKept || widget != speaker) {
        GiveBackOwnWords();
        WatchFocus(toplevel);
        speaker = widget;
        g_object_add_weak_pointer(G_OBJECT(speaker), reinterpret_cast<gpointer*>(&speaker));
        ownWords = g_strdup(accessible->description);
        ownWordsKept = true;
        // ATK tells no change from no description at all: start from an empty one.
        if (!accessible->description)
            atk_object_set_description(accessible, "");
    }
    // Told again on each action, even with the same words.
    atk_object_set_description(accessible, std::string(text).c_str());
}
