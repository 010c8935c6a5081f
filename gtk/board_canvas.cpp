// SPDX-License-Identifier: GPL-3.0-or-later
// The board canvas. The game draws into the backing picture (GadgetPicture)
// and asks for a repaint; the "draw" handler only copies the picture, so
// uncovering the window never needs the board drawn again.
//
// The picture has the canvas's size in device pixels: 364 x 364 on an ordinary
// screen, 728 x 728 on one scaled by 2. The game draws it at that size and
// reads pointer positions in the same device pixels, so nothing is stretched.
#include "gtk/board_canvas.h"

#include <atk/atk.h>

#include <algorithm>

#include "core/translation.h"
#include "gtk/board_accessible.h"
#include "gtk/event_queue.h"

namespace {

GtkWidget* canvas = nullptr;
cairo_surface_t* picture = nullptr;
int pictureScale = 1; // device pixels per logical pixel of the picture
GtkIMContext* inputMethod = nullptr;

// Pointer positions arrive in logical pixels; the game reads device pixels.
void Post(int type, double x = 0, double y = 0, int key = 0)
{
    PostEvent({.gadget = AsGadget(canvas), .type = type, .x = x * pictureScale, .y = y * pictureScale,
               .key = key});
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer)
{
    if (picture) {
        // One picture pixel to one device pixel: undo the window's scale.
        cairo_save(cr);
        cairo_scale(cr, 1.0 / pictureScale, 1.0 / pictureScale);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return TRUE; // nothing else paints here: no focus rectangle
}

gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer)
{
    gtk_widget_grab_focus(widget);
    int type = CanvasOtherButtonDown;
    if (event->type != GDK_BUTTON_PRESS)
        type = CanvasDoubleClick; // GTK adds these after the second and third press
    else if (event->button == GDK_BUTTON_PRIMARY)
        type = CanvasButtonDown;
    Post(type, event->x, event->y, static_cast<int>(event->button));
    return TRUE;
}

gboolean OnButtonRelease(GtkWidget*, GdkEventButton* event, gpointer)
{
    Post(event->button == GDK_BUTTON_PRIMARY ? CanvasButtonUp : CanvasOtherButtonUp, event->x, event->y,
         static_cast<int>(event->button));
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer)
{
    Post(CanvasMotion, event->x, event->y);
    gdk_event_request_motions(event); // motion hints: ask for the next one
    return TRUE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer)
{
    Post(CanvasScroll, event->x, event->y, static_cast<int>(event->direction));
    return TRUE;
}

gboolean OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer)
{
    Post(event->type == GDK_ENTER_NOTIFY ? CanvasEnter : CanvasLeave, event->x, event->y);
    return FALSE;
}

// GDK's key value as the game's key code (gui/gui.h). The keypad's arrows and
// Delete (Num Lock off) are keys of their own; letters, digits and all else
// are KeyOther.
int GameKey(guint keyval)
{
    switch (keyval) {
    case GDK_KEY_Left: return KeyLeft;
    case GDK_KEY_Up: return KeyUp;
    case GDK_KEY_Right: return KeyRight;
    case GDK_KEY_Down: return KeyDown;
    case GDK_KEY_Delete: return KeyDelete;
    case GDK_KEY_BackSpace: return KeyBackSpace;
    case GDK_KEY_KP_Left: return KeypadLeft;
    case GDK_KEY_KP_Up: return KeypadUp;
    case GDK_KEY_KP_Right: return KeypadRight;
    case GDK_KEY_KP_Down: return KeypadDown;
    case GDK_KEY_KP_Delete: return KeypadDelete;
    default: return KeyOther;
    }
}

bool LeavesCanvas(guint keyval)
{
    return keyval == GDK_KEY_Tab || keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_KP_Tab;
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer)
{
    // The key first, then whatever the input method makes of it: a digit key
    // gives a key-down event followed by a character event.
    Post(CanvasKeyDown, 0, 0, GameKey(event->keyval));
    if (inputMethod)
        gtk_im_context_filter_keypress(inputMethod, event);
    // Keep arrows and the like from moving the focus; Tab still leaves the board.
    return LeavesCanvas(event->keyval) ? FALSE : TRUE;
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer)
{
    Post(CanvasKeyUp, 0, 0, GameKey(event->keyval));
    if (inputMethod)
        gtk_im_context_filter_keypress(inputMethod, event);
    return TRUE;
}

gboolean OnFocusChange(GtkWidget*, GdkEventFocus* event, gpointer)
{
    if (inputMethod) {
        if (event->in)
            gtk_im_context_focus_in(inputMethod);
        else
            gtk_im_context_focus_out(inputMethod);
    }
    Post(event->in ? CanvasFocusIn : CanvasFocusOut);
    BoardAccessibleFocusChanged(canvas, event->in);
    return FALSE;
}

void OnCommit(GtkIMContext*, const gchar* text, gpointer)
{
    // One event per committed character; control characters are left out.
    for (const gchar* p = text; p && *p; p = g_utf8_next_char(p)) {
        const gunichar ch = g_utf8_get_char(p);
        if (ch >= 32)
            Post(CanvasCharacter, 0, 0, static_cast<int>(ch));
    }
}

void OnRealize(GtkWidget* widget, gpointer)
{
    if (inputMethod)
        gtk_im_context_set_client_window(inputMethod, gtk_widget_get_window(widget));
}

void OnUnrealize(GtkWidget*, gpointer)
{
    if (inputMethod)
        gtk_im_context_set_client_window(inputMethod, nullptr);
}

cairo_surface_t* CreateWhitePicture(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// A picture of the canvas's device size; false when it had that size already.
bool FitPicture()
{
    const int scale = std::max(1, gtk_widget_get_scale_factor(canvas));
    if (picture && scale == pictureScale)
        return false;
    if (picture)
        cairo_surface_destroy(picture);
    pictureScale = scale;
    picture = CreateWhitePicture(CanvasSize * scale, CanvasSize * scale);
    return true;
}

// The screen's scale changed under the running game (a desktop setting): the
// game draws the board anew at the new size.
void OnScaleFactor(GObject*, GParamSpec*, gpointer)
{
    if (FitPicture())
        Post(CanvasRescaled);
}

} // namespace

GtkWidget* CreateBoardCanvas()
{
    canvas = NewBoardArea();
    gtk_widget_set_size_request(canvas, CanvasSize, CanvasSize);
    gtk_widget_set_can_focus(canvas, TRUE);
    gtk_widget_add_events(canvas, GDK_POINTER_MOTION_MASK | GDK_POINTER_MOTION_HINT_MASK |
                                      GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK |
                                      GDK_KEY_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK |
                                      GDK_LEAVE_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK | GDK_SCROLL_MASK);
    FitPicture();
    // Screen readers meet the board by this name; the game tells its
    // description (the selected cell) and its cells (gui/gui.h).
    // TRANSLATORS: the board's name for screen readers.
    atk_object_set_name(gtk_widget_get_accessible(canvas), _("Sudoku board"));

    inputMethod = gtk_im_context_simple_new();
    gtk_im_context_set_use_preedit(inputMethod, FALSE);
    g_signal_connect(inputMethod, "commit", G_CALLBACK(OnCommit), nullptr);

    g_signal_connect(canvas, "notify::scale-factor", G_CALLBACK(OnScaleFactor), nullptr);
    g_signal_connect(canvas, "realize", G_CALLBACK(OnRealize), nullptr);
    g_signal_connect(canvas, "unrealize", G_CALLBACK(OnUnrealize), nullptr);
    g_signal_connect(canvas, "draw", G_CALLBACK(OnDraw), nullptr);
    g_signal_connect(canvas, "button-press-event", G_CALLBACK(OnButtonPress), nullptr);
    g_signal_connect(canvas, "button-release-event", G_CALLBACK(OnButtonRelease), nullptr);
    g_signal_connect(canvas, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
    g_signal_connect(canvas, "scroll-event", G_CALLBACK(OnScroll), nullptr);
    g_signal_connect(canvas, "enter-notify-event", G_CALLBACK(OnCrossing), nullptr);
    g_signal_connect(canvas, "leave-notify-event", G_CALLBACK(OnCrossing), nullptr);
    g_signal_connect(canvas, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
    g_signal_connect(canvas, "key-release-event", G_CALLBACK(OnKeyRelease), nullptr);
    g_signal_connect(canvas, "focus-in-event", G_CALLBACK(OnFocusChange), nullptr);
    g_signal_connect(canvas, "focus-out-event", G_CALLBACK(OnFocusChange), nullptr);
    gtk_widget_show(canvas);
    NewBoardHolder(canvas);
    return canvas;
}

void ReleaseBoardCanvas()
{
    if (inputMethod) {
        gtk_im_context_set_client_window(inputMethod, nullptr);
        g_object_unref(inputMethod);
        inputMethod = nullptr;
    }
    if (picture) {
        cairo_surface_destroy(picture);
        picture = nullptr;
    }
    pictureScale = 1;
    canvas = nullptr;
}

cairo_surface_t* GadgetPicture(Gadget gadget)
{
    return gadget != 0 && gadget == AsGadget(canvas) ? picture : nullptr;
}

void RepaintGadget(Gadget gadget)
{
    if (gadget != 0)
        gtk_widget_queue_draw(AsWidget(gadget));
}

int GadgetDeviceScale(Gadget gadget)
{
    if (gadget != 0 && gadget == AsGadget(canvas))
        return pictureScale;
    return gadget != 0 ? std::max(1, gtk_widget_get_scale_factor(AsWidget(gadget))) : 1;
}

