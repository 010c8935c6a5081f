// SPDX-License-Identifier: GPL-3.0-or-later
// The About dialog: logo, version, credits and the compiler the game was built
// with. It is modal by its own means: the main window is made insensitive and
// the dialog waits on the game's one event queue, dropping every event that is
// not its own, until one of its closing events arrives.
#include <pango/pango.h>

#include <optional>
#include <string>

#include "core/translation.h"
#include "gtk/event_queue.h"
#include "assets/png_image.h"

#ifndef NUMORRA_COMPILER
#define NUMORRA_COMPILER "an unknown compiler"
#endif

namespace {

struct Place {
    int x, y, width, height;
};

constexpr int DialogWidth = 600, DialogHeight = 300;
constexpr Place LogoPlace{16, 16, 256, 256};
constexpr Place VersionPlace{290, 24, 300, 46};
constexpr Place MakerPlace{290, 80, 300, 20};
constexpr Place FirstCreditPlace{290, 120, 300, 20};
constexpr Place SecondCreditPlace{290, 142, 300, 20};
constexpr Place ToolHeadingPlace{290, 182, 300, 20};
constexpr Place ToolPlace{290, 204, 300, 20};
constexpr Place ClosePlace{490, 256, 94, 28};

// GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU: no minimise or maximise button.
constexpr auto DialogDecorations = static_cast<GdkWMDecoration>(26);
// GDK_FUNC_MOVE | GDK_FUNC_CLOSE
constexpr auto DialogFunctions = static_cast<GdkWMFunction>(36);

// TRANSLATORS: the lines of the About dialog, each one line of 300 pixels,
// also under Large Text (about 35 characters; the fit test measures them).
constexpr const char* MakerText = N_("Made by the Numorra team, 2026");
// TRANSLATORS: the levels are set by a solver that uses only the techniques
// a person uses.
constexpr const char* FirstCreditText = N_("Levels set by human-style logic");
constexpr const char* SecondCreditText = N_("Built on GTK 3, cairo and Pango");
constexpr const char* ToolHeadingText = N_("Created using:");
constexpr const char* ToolText = NUMORRA_COMPILER " (Linux-x64)";

// Sub-type of the event a closing shortcut (Escape, Return, keypad Enter) posts.
constexpr int DialogShortcut = 0x20001;

// One open dialog: what it created and must free at closing.
struct AboutDialog {
    GtkWidget* parent = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* layout = nullptr;
    GtkWidget* closeButton = nullptr;
    std::optional<RgbImage> logo;
    GdkPixbuf* logoPixbuf = nullptr;
    PangoFontDescription* font = nullptr;
};

gboolean OnDeleteEvent(GtkWidget* window, GdkEvent*, gpointer)
{
    PostEvent({.code = EventCodeClose, .window = AsGadget(window)});
    return TRUE; // the dialog's own loop decides and destroys it
}

void OnCloseClicked(GtkButton* button, gpointer)
{
    PostEvent({.gadget = AsGadget(GTK_WIDGET(button))});
}

gboolean OnShortcut(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer window)
{
    const Gadget dialog = AsGadget(static_cast<GtkWidget*>(window));
    PostEvent({.gadget = dialog, .type = DialogShortcut, .window = dialog});
    return TRUE;
}

GtkWidget* Put(AboutDialog& d, GtkWidget* widget, Place place)
{
    gtk_widget_set_size_request(widget, place.width, place.height);
    gtk_layout_put(GTK_LAYOUT(d.layout), widget, place.x, place.y);
    gtk_widget_show(widget);
    return widget;
}

GtkWidget* PutLabel(AboutDialog& d, const char* text, Place place)
{
    GtkWidget* label = gtk_label_new(text);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_LEFT);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    // Wrap within the box rather than widen the label.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
    return Put(d, label, place);
}

// Centred on the parent's frame, in integer halves.
void CentreOnParent(AboutDialog& d)
{
    GdkWindow* parentWindow = gtk_widget_get_window(d.parent);
    if (!parentWindow)
        return;
    GdkRectangle frame;
    gdk_window_get_frame_extents(parentWindow, &frame);
    gtk_window_move(GTK_WINDOW(d.window), frame.x + frame.width / 2 - DialogWidth / 2,
                    frame.y + frame.height / 2 - DialogHeight / 2);
}

bool OpenWindow(AboutDialog& d)
{
    d.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!d.window)
        return false;
    // TRANSLATORS: the About dialog's title.
    gtk_window_set_title(GTK_WINDOW(d.window), _("About"));
    gtk_window_set_default_size(GTK_WINDOW(d.window), DialogWidth, DialogHeight);
    gtk_widget_set_size_request(d.window, DialogWidth, DialogHeight);
    gtk_window_set_resizable(GTK_WINDOW(d.window), FALSE);
    if (GTK_IS_WINDOW(d.parent))
        gtk_window_set_transient_for(GTK_WINDOW(d.window), GTK_WINDOW(d.parent));
    g_signal_connect(d.window, "delete-event", G_CALLBACK(OnDeleteEvent), nullptr);
    // A dialog to window managers and to screen readers, though no GtkDialog.
    gtk_window_set_type_hint(GTK_WINDOW(d.window), GDK_WINDOW_TYPE_HINT_DIALOG);
    atk_object_set_role(gtk_widget_get_accessible(d.window), ATK_ROLE_DIALOG);

    gtk_widget_realize(d.window);
    GdkWindow* gdkWindow = gtk_widget_get_window(d.window);
    gdk_window_set_decorations(gdkWindow, DialogDecorations);
    gdk_window_set_functions(gdkWindow, DialogFunctions);
    CentreOnParent(d);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    d.layout = gtk_layout_new(nullptr, nullptr);
    gtk_box_pack_start(GTK_BOX(box), d.layout, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(d.window), box);
    gtk_widget_show(d.layout);
    gtk_widget_show(box);
    gtk_widget_show_now(d.window);
    return true;
}

void PutLogo(AboutDialog& d)
{
    RgbImage& image = *d.logo;
    // The pixbuf borrows the decoded pixels; both go at closing, after the window.
    d.logoPixbuf = gdk_pixbuf_new_from_data(image.pixels.data(), GDK_COLORSPACE_RGB, FALSE, 8, image.width,
                                            image.height, image.width * 3, nullptr, nullptr);
    GtkWidget* logo = gtk_image_new_from_pixbuf(d.logoPixbuf);
    gtk_widget_set_halign(logo, GTK_ALIGN_START);
    gtk_widget_set_valign(logo, GTK_ALIGN_START);
    g_object_set(logo, "xalign", 0.0, "yalign", 0.0, nullptr); // a smaller picture sits top-left too
    Put(d, logo, LogoPlace);
}

void PutVersion(AboutDialog& d, std::string_view version)
{
    GtkWidget* label = PutLabel(d, std::string(version).c_str(), VersionPlace);
    d.font = pango_font_description_from_string("Sans");
    if (!d.font)
        return;
    pango_font_description_set_size(d.font, 12 * PANGO_SCALE);
    pango_font_description_set_weight(d.font, PANGO_WEIGHT_BOLD);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS // the one call that sets a label's font directly
    gtk_widget_override_font(label, d.font);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

void AddShortcuts(AboutDialog& d)
{
    GtkAccelGroup* shortcuts = gtk_accel_group_new();
    for (guint key : {GDK_KEY_Escape, GDK_KEY_Return, GDK_KEY_KP_Enter}) {
        GClosure* closure = g_cclosure_new(G_CALLBACK(OnShortcut), d.window, nullptr);
        gtk_accel_group_connect(shortcuts, key, GdkModifierType(0), GtkAccelFlags(0), closure);
    }
    gtk_window_add_accel_group(GTK_WINDOW(d.window), shortcuts);
    g_object_unref(shortcuts); // the window holds it now
}

bool IsClosingEvent(const AboutDialog& d, int code)
{
    if (code == EventCodeClose)
        return true;
    return code == EventCodeGadget &&
           (EventGadget() == AsGadget(d.closeButton) || EventType() == DialogShortcut);
}

void RunUntilClosed(const AboutDialog& d)
{
    const Gadget dialog = AsGadget(d.window);
    for (;;) {
        const int code = WaitEvent();
        if (code == EventCodeNothing)
            continue;
        // Anything else, the main window's clicks included, is dropped for good.
        if (EventWindow() != dialog)
            continue;
        if (IsClosingEvent(d, code))
            return;
    }
}

void FreeResources(AboutDialog& d)
{
    if (d.logoPixbuf)
        g_object_unref(d.logoPixbuf);
    d.logoPixbuf = nullptr;
    d.logo.reset();
    if (d.font)
        pango_font_description_free(d.font);
    d.font = nullptr;
}

// The parent takes input again; the dialog goes, and GTK handles what its
// going brought; its resources are freed; then the parent comes to the front
// with the keyboard (the caller gives the board the focus).
void Close(AboutDialog& d)
{
    gtk_widget_set_sensitive(d.parent, TRUE);
    DropEventsOf(AsGadget(d.window)); // a second shortcut may already be queued
    gtk_widget_destroy(d.window);
    d.window = nullptr;
    HandlePendingEvents();
    FreeResources(d);
    if (GTK_IS_WINDOW(d.parent))
        gtk_window_present(GTK_WINDOW(d.parent));
}

} // namespace

void ShowAboutDialog(Gadget parent, std::string_view version, const uint8_t* logoBegin, const uint8_t* logoEnd)
{
    AboutDialog d;
    d.parent = AsWidget(parent);
    if (!d.parent)
        return;

    PreparePngDecoder();
    if (logoBegin && logoEnd > logoBegin)
        d.logo = DecodePng(logoBegin, logoEnd);
    if (!OpenWindow(d)) {
        FreeResources(d);
        return;
    }
    if (d.logo)
        PutLogo(d);
    PutVersion(d, version);
    PutLabel(d, _(MakerText), MakerPlace);
    PutLabel(d, _(FirstCreditText), FirstCreditPlace);
    PutLabel(d, _(SecondCreditText), SecondCreditPlace);
    PutLabel(d, _(ToolHeadingText), ToolHeadingPlace);
    PutLabel(d, ToolText, ToolPlace);
    // TRANSLATORS: the About dialog's button.
    d.closeButton = Put(d, gtk_button_new_with_label(_("Close")), ClosePlace);
    g_signal_connect(d.closeButton, "clicked", G_CALLBACK(OnCloseClicked), nullptr);
    AddShortcuts(d);
    gtk_widget_set_sensitive(d.parent, FALSE);

    RunUntilClosed(d);
    Close(d);
}
