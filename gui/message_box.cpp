// The modal message box: no parent, one OK button, an icon by kind.
#include <string>

#include "gui/event_queue.h"

namespace {

GtkMessageType MessageTypeOf(int kind)
{
    switch (kind) {
    case MessageInfo:
        return GTK_MESSAGE_INFO;
    case MessageWarning:
        return GTK_MESSAGE_WARNING;
    default:
        return GTK_MESSAGE_OTHER;
    }
}

} // namespace

void ShowMessage(std::string_view title, std::string_view text, int kind)
{
    const std::string message(text);
    // "%s": the text is shown as it is, whatever it holds.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, MessageTypeOf(kind), GTK_BUTTONS_OK,
                                               "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), std::string(title).c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    HandlePendingEvents();
}
