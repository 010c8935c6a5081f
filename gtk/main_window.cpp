// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: every control at a fixed place in a GtkLayout, created once
// at start-up in a fixed order, and the events each control queues.
#include <algorithm>

#include "state/game_state.h"
#include "core/game_title.h"
#include "core/translation.h"
#include "assets/logo.h"
#include "gtk/board_canvas.h"
#include "gtk/event_queue.h"
#include "gtk/help.h"
#include "assets/png_image.h"
#include "gtk/style.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"

namespace {

struct Place {
    int x, y, width, height;
};

constexpr Place WindowPlace{100, 100, 640, 440}; // on the screen
constexpr Place CanvasPlace{30, 30, CanvasSize, CanvasSize};
// The right-hand column: four options 26 apart from y 32, the first button 14
// below them, buttons every 36 (28 high, 8 apart), the text 44 below the top
// of the last button, and About with its bottom edge on the canvas's (394).
constexpr int ColumnX = 440;
constexpr int OptionTop = 32, OptionStep = 26, OptionWidth = 120, OptionHeight = 20;
constexpr int ButtonTop = OptionTop + 4 * OptionStep + 14, ButtonStep = 36;
constexpr int ButtonWidth = 150, ButtonHeight = 28;
constexpr Place InfoPlace{ColumnX, ButtonTop + 3 * ButtonStep + 44, 180, 60};
constexpr Place AboutPlace{ColumnX, 360 + 6, ButtonWidth, ButtonHeight};

// GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU | GDK_DECOR_MINIMIZE
constexpr auto WindowDecorations = static_cast<GdkWMDecoration>(58);
// GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_CLOSE
constexpr auto WindowFunctions = static_cast<GdkWMFunction>(44);

// The play buttons: label, shortcut and tooltip. GNOME's games take Ctrl+N for
// a new game and Ctrl+H for a hint; none of these keys is one the board uses.
// Show solution has no key, none of its own and none one modifier away from
// the hint's: a slip of a finger would overwrite the player's digits and cost
// the puzzle its congratulation.
struct PlayButton {
    const char* label;
    Gadget* handle;
    guint key;
    GdkModifierType modifiers;
    const char* tooltip;
};

const PlayButton PlayButtons[] = {
    // TRANSLATORS: the play buttons and their tooltips; a tooltip names its
    // key as keyboards in your language label it (Ctrl+N, Strg+N).
    {N_("New puzzle"), &NewPuzzleButton, GDK_KEY_n, GDK_CONTROL_MASK,
     N_("Start another puzzle of the chosen level (Ctrl+N)")},
    {N_("Check"), &CheckButton, GDK_KEY_k, GDK_CONTROL_MASK, N_("Mark the wrong digits red (Ctrl+K)")},
    {N_("Hint"), &HintButton, GDK_KEY_h, GDK_CONTROL_MASK, N_("Fill one cell from the solution (Ctrl+H)")},
    {N_("Show solution"), &ShowSolutionButton, 0, GdkModifierType(0),
     N_("Fill every cell that differs from the solution; the cells stay editable, but this puzzle will not "
        "congratulate you any more")},
};

// The logo at the sizes a desktop shows a window's icon (_NET_WM_ICON).
constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128};

GtkWidget* window = nullptr;
GtkWidget* layout = nullptr;
GtkAccelGroup* shortcuts = nullptr;

gboolean OnDeleteEvent(GtkWidget* widget, GdkEvent*, gpointer)
{
    // While the About dialog has the window disabled, its close button does nothing.
    if (gtk_widget_is_sensitive(widget))
        PostEvent({.code = EventCodeClose, .window = AsGadget(widget)});
    return TRUE; // the game decides; GTK never destroys the window itself
}

// Ctrl+Q and Ctrl+W: the close request of the window's close button.
gboolean OnCloseKey(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer)
{
    gtk_window_close(GTK_WINDOW(window));
    return TRUE;
}

// Ctrl+P: the game prints the puzzle in play.
gboolean OnPrintKey(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer)
{
    PostEvent({.gadget = AsGadget(window), .type = WindowPrintKey});
    return TRUE;
}

gboolean OnHelpKey(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer)
{
    ShowHelp(GTK_WINDOW(window));
    return TRUE;
}

// The information text's tooltip, while a puzzle is in play (Ctrl+P does
// nothing before). GTK puts a tooltip below the pointer, and About stands
// right below the text: this one stands left of the text instead, level with
// it, over the board's edge, in a tooltip window of the game's that GTK shows
// and hides and the theme draws as its own tooltips ("tooltip" is their CSS
// name).
struct InfoTipWindow {
    GtkWindow parent;
};
struct InfoTipWindowClass {
    GtkWindowClass parentClass;
};
G_DEFINE_TYPE(InfoTipWindow, info_tip_window, GTK_TYPE_WINDOW)
void info_tip_window_class_init(InfoTipWindowClass* type)
{
    gtk_widget_class_set_css_name(GTK_WIDGET_CLASS(type), "tooltip");
}
void info_tip_window_init(InfoTipWindow*) {}

GtkWidget* infoTip = nullptr;

void PlaceInfoTip(GtkWidget* tip, gpointer data)
{
    auto* text = static_cast<GtkWidget*>(data);
    GdkWindow* windowWindow = gtk_widget_get_window(window);
    GdkWindow* tipWindow = gtk_widget_get_window(tip);
    int x = 0, y = 0;
    if (!windowWindow || !tipWindow || !gtk_widget_translate_coordinates(text, window, 0, 0, &x, &y))
        return;
    const int gap = 4;
    gdk_window_get_root_coords(windowWindow, x, y, &x, &y);
    gdk_window_move(tipWindow, std::max(0, x - gap - gdk_window_get_width(tipWindow)), y);
}

// Told by the game through SetPrintAvailable.
bool printAvailable = false;

gboolean OnInfoQueryTooltip(GtkWidget*, int, int, gboolean, GtkTooltip*, gpointer)
{
    return printAvailable;
}

void CreateInfoTip(GtkWidget* text)
{
    infoTip = GTK_WIDGET(g_object_new(info_tip_window_get_type(), "type", GTK_WINDOW_POPUP, nullptr));
    gtk_window_set_type_hint(GTK_WINDOW(infoTip), GDK_WINDOW_TYPE_HINT_TOOLTIP);
    gtk_window_set_resizable(GTK_WINDOW(infoTip), FALSE);
    GtkWidget* words = gtk_label_new(_("Print this puzzle (Ctrl+P)"));
    gtk_widget_show(words);
    gtk_container_add(GTK_CONTAINER(infoTip), words);
    g_signal_connect_after(infoTip, "show", G_CALLBACK(PlaceInfoTip), text);
    gtk_widget_set_tooltip_window(text, GTK_WINDOW(infoTip));
    g_signal_connect(text, "query-tooltip", G_CALLBACK(OnInfoQueryTooltip), nullptr);
}

void OnClicked(GtkButton* button, gpointer)
{
    PostEvent({.gadget = AsGadget(GTK_WIDGET(button))});
}

void OnToggled(GtkToggleButton* option, gpointer)
{
    // Only the option that became active speaks; the one switched off is silent.
    if (gtk_toggle_button_get_active(option))
        PostEvent({.gadget = AsGadget(GTK_WIDGET(option))});
}

GtkWidget* Put(GtkWidget* widget, Place place)
{
    gtk_widget_set_size_request(widget, place.width, place.height);
    gtk_layout_put(GTK_LAYOUT(layout), widget, place.x, place.y);
    gtk_widget_show(widget);
    return widget;
}

Gadget PutButton(const char* label, Place place)
{
    GtkWidget* button = gtk_button_new_with_label(label);
    StyleOnWhite(button); // before it shows: no fading from the theme's colours
    Put(button, place);
    // A click leaves the keyboard focus where it was (on the board, mostly):
    // keys typed while a message or the About dialog closes reach the board
    // even before the game gives it the focus again.
    gtk_widget_set_focus_on_click(button, FALSE);
    g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), nullptr);
    return AsGadget(button);
}

// Every window of the game (message boxes and About too) carries the logo.
void SetDefaultIcons()
{
    PreparePngDecoder();
    std::optional<RgbImage> logo = DecodePng(LogoPngBegin(), LogoPngEnd());
    if (!logo)
        return;
    GdkPixbuf* full = gdk_pixbuf_new_from_data(logo->pixels.data(), GDK_COLORSPACE_RGB, FALSE, 8, logo->width,
                                               logo->height, logo->width * 3, nullptr, nullptr);
    GList* icons = nullptr;
    for (int size : IconSizes) {
        GdkPixbuf* icon = gdk_pixbuf_scale_simple(full, size, size, GDK_INTERP_BILINEAR);
        if (icon)
            icons = g_list_append(icons, icon);
    }
    g_object_unref(full);
    gtk_window_set_default_icon_list(icons);
    g_list_free_full(icons, g_object_unref);
}

void CreateWindow()
{
    SetDefaultIcons();
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), GameTitle);
    gtk_window_set_default_size(GTK_WINDOW(window), WindowPlace.width, WindowPlace.height);
    gtk_widget_set_size_request(window, WindowPlace.width, WindowPlace.height);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_move(GTK_WINDOW(window), WindowPlace.x, WindowPlace.y);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDeleteEvent), nullptr);

    gtk_widget_realize(window);
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    gdk_window_set_decorations(gdkWindow, WindowDecorations);
    gdk_window_set_functions(gdkWindow, WindowFunctions);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    layout = gtk_layout_new(nullptr, nullptr);
    gtk_box_pack_start(GTK_BOX(box), layout, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_widget_show(layout);
    gtk_widget_show(box);

    InstallScreenStyle();
    gtk_widget_show_now(window);
    HandlePendingEvents();
    SetWindowBackground(window, 255, 255, 255);
}

void CreateLevelOptions()
{
    // One right after the other, so that the four make one group and no other.
    GtkWidget* previous = nullptr;
    for (int level = 1; level <= LevelCount; ++level) {
        GSList* group = previous ? gtk_radio_button_get_group(GTK_RADIO_BUTTON(previous)) : nullptr;
        GtkWidget* option = gtk_radio_button_new_with_label(group, LevelName(level));
        StyleOnWhite(option);
        Put(option, {ColumnX, OptionTop + (level - 1) * OptionStep, OptionWidth, OptionHeight});
        LevelOptions[level] = AsGadget(option);
        previous = option;
    }
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(AsWidget(LevelOptions[1])), TRUE);
    // Connected only now: making "Easy" active is no choice of the player's.
    for (int level = 1; level <= LevelCount; ++level)
        g_signal_connect(AsWidget(LevelOptions[level]), "toggled", G_CALLBACK(OnToggled), nullptr);
}

Gadget CreateInfoText()
{
    GtkWidget* label = gtk_label_new("");
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_LEFT);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    // Wrap within the box: without this a long line would widen the label.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
    gtk_widget_set_size_request(label, InfoPlace.width, InfoPlace.height);
    StyleOnWhite(label);
    gtk_widget_show(label);

    GtkWidget* box = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), TRUE);
    gtk_container_add(GTK_CONTAINER(box), label);
    Put(box, InfoPlace);
    SetWidgetBackground(box, 255, 255, 255);
    // The puzzle's own words: Ctrl+P prints it, and no button says so. Only
    // a query, no tooltip text: that would also be the text's description for
    // screen readers, true or not.
    CreateInfoTip(box);
    return AsGadget(label);
}

void CreatePlayButtons()
{
    shortcuts = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window), shortcuts);
    int i = 0;
    for (const PlayButton& b : PlayButtons) {
        *b.handle = PutButton(_(b.label), {ColumnX, ButtonTop + i++ * ButtonStep, ButtonWidth, ButtonHeight});
        GtkWidget* button = AsWidget(*b.handle);
        // A shortcut clicks the button, so the game sees the same event.
        if (b.key)
            gtk_widget_add_accelerator(button, "clicked", shortcuts, b.key, b.modifiers, GTK_ACCEL_VISIBLE);
        gtk_widget_set_tooltip_text(button, _(b.tooltip));
    }
}

// The keys every GNOME program answers: close, print and help.
void CreateWindowShortcuts()
{
    gtk_accel_group_connect(shortcuts, GDK_KEY_p, GDK_CONTROL_MASK, GtkAccelFlags(0),
                            g_cclosure_new(G_CALLBACK(OnPrintKey), nullptr, nullptr));
    for (guint key : {GDK_KEY_q, GDK_KEY_w})
        gtk_accel_group_connect(shortcuts, key, GDK_CONTROL_MASK, GtkAccelFlags(0),
                                g_cclosure_new(G_CALLBACK(OnCloseKey), nullptr, nullptr));
    gtk_accel_group_connect(shortcuts, GDK_KEY_F1, GdkModifierType(0), GtkAccelFlags(0),
                            g_cclosure_new(G_CALLBACK(OnHelpKey), nullptr, nullptr));
}

// Tab goes through the controls in reading order: board, levels, play
// buttons, About. The information text takes no focus.
void SetFocusOrder()
{
    GList* order = nullptr;
    Gadget gadgets[] = {BoardCanvas,   LevelOptions[1], LevelOptions[2], LevelOptions[3],    LevelOptions[4],
                        NewPuzzleButton, CheckButton,   HintButton,      ShowSolutionButton, AboutButton};
    for (Gadget gadget : gadgets) {
        GtkWidget* widget = AsWidget(gadget);
        // The chain holds the layout's children: the board's holder, not the board.
        order = g_list_append(order, gadget == BoardCanvas ? gtk_widget_get_parent(widget) : widget);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS // GTK 3's one way to order the focus of a fixed layout
    gtk_container_set_focus_chain(GTK_CONTAINER(layout), order);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(order);
}

} // namespace

void SetPrintAvailable(bool available) { printAvailable = available; }

void CreateMainWindow()
{
    CreateWindow();
    MainWindow = AsGadget(window);
    GtkWidget* board = CreateBoardCanvas();
    Put(gtk_widget_get_parent(board), CanvasPlace); // the board's holder
    BoardCanvas = AsGadget(board);
    CreateLevelOptions();
    CreatePlayButtons();
    CreateWindowShortcuts();
    InfoText = CreateInfoText();
    AboutButton = PutButton(_("About Numorra"), AboutPlace);
    SetFocusOrder();
}

void ReleaseGui()
{
    ReleaseBoardCanvas();
    if (infoTip) {
        gtk_widget_destroy(infoTip);
        infoTip = nullptr;
    }
    if (window) {
        gtk_widget_destroy(window);
        window = nullptr;
        g_clear_object(&shortcuts);
        layout = nullptr;
        HandlePendingEvents();
    }
    ClearEventQueue();
    MainWindow = BoardCanvas = NewPuzzleButton = CheckButton = HintButton = ShowSolutionButton = 0;
    InfoText = AboutButton = 0;
    for (Gadget& option : LevelOptions)
        option = 0;
}
