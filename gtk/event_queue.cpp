// SPDX-License-Identifier: GPL-3.0-or-later
// The queue between GTK's signal handlers and the game's one event loop.
#include "gtk/event_queue.h"

#include <deque>

namespace {

std::deque<QueuedEvent> queue;
QueuedEvent last;

Gadget ToplevelOf(Gadget gadget)
{
    if (gadget == 0)
        return 0;
    return AsGadget(gtk_widget_get_toplevel(AsWidget(gadget)));
}

} // namespace

void PostEvent(QueuedEvent event)
{
    // Filling in the window when the event is posted lets DropEventsOf match every event by its
    // window. A close request has no gadget, so it keeps window 0 unless the poster sets it.
    if (event.window == 0)
        event.window = ToplevelOf(event.gadget);
    queue.push_back(event);
}

void DropEventsOf(Gadget window)
{
    std::erase_if(queue, [window](const QueuedEvent& event) { return event.window == window; });
}

void HandlePendingEvents()
{
    while (gtk_events_pending())
        gtk_main_iteration();
}

void ClearEventQueue()
{
    queue.clear();
    last = QueuedEvent{};
}

int WaitEvent()
{
    if (queue.empty()) {
        // One GTK iteration runs the signal handlers. If they post nothing, EventCodeNothing is
        // returned and the previous last event stays.
        gtk_main_iteration();
        if (queue.empty())
            return EventCodeNothing;
    }
    // The accessors below read this copy until the next event is handed out.
    last = queue.front();
    queue.pop_front();
    return last.code;
}

Gadget EventGadget() { return last.gadget; }
int EventType() { return last.type; }
double EventX() { return last.x; }
double EventY() { return last.y; }
int EventKey() { return last.key; }
Gadget EventWindow() { return last.window; }
