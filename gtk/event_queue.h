// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI layer's event queue, as the GTK code of gtk/ sees it.
//
// GTK signal handlers post events here; WaitEvent (gui/gui.h) hands them out
// oldest first, and EventGadget/EventType/EventX/EventY/EventKey/EventWindow
// describe the one it handed out last. Windows of their own with a wait loop
// of their own (the About dialog) post their events here too and tell theirs
// from the main window's by EventWindow:
//
//     PostEvent({.code = EventCodeClose, .window = AsGadget(dialog)});          // "delete-event"
//     PostEvent({.gadget = AsGadget(closeButton), .window = AsGadget(dialog)}); // "clicked"
//     ...
//     while (WaitEvent() != ... || EventWindow() != AsGadget(dialog)) ...
//     DropEventsOf(AsGadget(dialog)); // before destroying the dialog
//
// A close request of another window must never reach the main loop, which
// ends the game on any EventCodeClose: a window that posts events drops what
// is left of them when it closes (DropEventsOf).
#pragma once

#include <gtk/gtk.h>

#include "gui/gui.h"

struct QueuedEvent {
    int code = EventCodeGadget;
    Gadget gadget = 0; // 0 for a window's close request
    int type = 0;      // sub-type; 0 for buttons and options
    double x = 0, y = 0;
    int key = 0;
    Gadget window = 0; // top-level window; 0 = the gadget's top-level
};

// Queues one event behind all others.
void PostEvent(QueuedEvent event);
// Removes every queued event of this top-level window.
void DropEventsOf(Gadget window);
// Runs GTK until nothing is pending; whatever the handlers post stays queued.
void HandlePendingEvents();
// Empties the queue and forgets the last event (at exit).
void ClearEventQueue();

inline Gadget AsGadget(GtkWidget* widget) { return reinterpret_cast<Gadget>(widget); }
inline GtkWidget* AsWidget(Gadget gadget) { return reinterpret_cast<GtkWidget*>(gadget); }
