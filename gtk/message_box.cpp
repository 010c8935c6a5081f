// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box: no parent, one OK button, an icon by kind.
#include <string>

#include "gtk/event_queue.h"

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

// GTK 3.24 draws no icon for the message type alone; the dialog takes one
// from the icon theme only when given an image. Plain messages stay bare.
const char* IconNameOf(int kind)
{
    switch (kind) {
    case MessageInfo:
        return "dialog-information";
    case MessageWarning:
        return "dialog-warning";
    default:
        return nullptr;
    }
}

} // namespace

void ShowMessage(std::string_view title, std::string_view text, int kind)
{
    const std::string message(text);
    // "%s": the text is shown as it is, whatever it holds.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, MessageTypeOf(kind), GTK_BUTTONS_OK,
                                               "%s", message.c_str());
    if (const char* icon = IconNameOf(kind)) {
        GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS // the only way left to put an icon into a message dialog
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_show(image);
    }
    gtk_window_set_title(GTK_WINDOW(dialog), std::string(title).c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    HandlePendingEvents();
}
