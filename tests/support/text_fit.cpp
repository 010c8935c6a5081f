// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out every text of the game's windows in the language the environment
// chooses, with the game's own controls, styles and fonts: the main window as
// the game creates it, its information text for every clue count and every
// technique, and the About dialog as the game opens it. The windows' sizes are
// fixed, so each text has a box it must fit.
//
// One line a text on standard output, fields separated by tabs:
//   place, box width, box height, room, height room, text width, text
//   height, needed height, unknown glyphs, text (one line of the control's
//   text)
// room and height room are the width and height the control leaves its text
// (its box less the level option's disc or the button's frame); text width
// and height are the line's; needed height is the whole text's as the label
// lays it out in its room (a line wider than its room wraps, and the text
// grows); unknown glyphs are characters no font has. A first line starting
// with "#" names the font and the screen's resolution.
// tests/translations/test_text_fit.py runs it in every language at both text
// scales and judges.
#include <gtk/gtk.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "assets/logo.h"
#include "board/board.h"
#include "core/board_tables.h"
#include "core/game_title.h"
#include "core/translation.h"
#include "gtk/event_queue.h"
#include "gui/gui.h"
#include "puzzle_file/levels.h"
#include "puzzles/puzzles.h"
#include "state/game_state.h"

#ifndef NUMORRA_BUILD_DIR
#error "NUMORRA_BUILD_DIR must name the build tree, whose locale/ holds the catalogues"
#endif

namespace {

struct Measure {
    std::string place;
    int boxWidth = 0, boxHeight = 0, room = 0, heightRoom = 0, textWidth = 0, textHeight = 0, neededHeight = 0, unknown = 0;
    std::string text;
};

// The information text's lines are measured in many texts: each line is
// printed once, with the most its texts needed.
std::map<std::string, Measure> infoLines;

GtkWidget* LabelIn(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return widget;
    if (GTK_IS_BIN(widget)) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        return child ? LabelIn(child) : nullptr;
    }
    return nullptr;
}

// The controls of a window of the game: window, box, layout, then the controls at fixed places.
std::vector<GtkWidget*> ControlsOf(GtkWidget* window)
{
    std::vector<GtkWidget*> controls;
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
    if (!box || !GTK_IS_CONTAINER(box))
        return controls;
    GList* inBox = gtk_container_get_children(GTK_CONTAINER(box));
    GtkWidget* layout = inBox ? static_cast<GtkWidget*>(inBox->data) : nullptr;
    g_list_free(inBox);
    if (!layout || !GTK_IS_LAYOUT(layout))
        return controls;
    GList* children = gtk_container_get_children(GTK_CONTAINER(layout));
    for (GList* c = children; c; c = c->next)
        controls.push_back(static_cast<GtkWidget*>(c->data));
    g_list_free(children);
    return controls;
}

// What the control leaves its text: its box less what it needs around a
// label that neither wraps nor is held to a size.
int RoomOf(GtkWidget* control, GtkWidget* label, int boxWidth)
{
    int controlWidth = 0, controlHeight = 0, labelWidth = 0, labelHeight = 0;
    gtk_widget_get_size_request(control, &controlWidth, &controlHeight);
    gtk_widget_get_size_request(label, &labelWidth, &labelHeight);
    const bool wraps = gtk_label_get_line_wrap(GTK_LABEL(label));
    const int maxChars = gtk_label_get_max_width_chars(GTK_LABEL(label));
    gtk_widget_set_size_request(control, -1, -1);
    if (label != control)
        gtk_widget_set_size_request(label, -1, -1);
    gtk_label_set_line_wrap(GTK_LABEL(label), FALSE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), -1);
    int around = 0, inside = 0;
    gtk_widget_get_preferred_width(control, nullptr, &around);
    gtk_widget_get_preferred_width(label, nullptr, &inside);
    gtk_label_set_max_width_chars(GTK_LABEL(label), maxChars);
    gtk_label_set_line_wrap(GTK_LABEL(label), wraps);
    if (label != control)
        gtk_widget_set_size_request(label, labelWidth, labelHeight);
    gtk_widget_set_size_request(control, controlWidth, controlHeight);
    return boxWidth - (around - inside);
}

// The height the control leaves its text: its box less its frame (a
// button's border and padding). A level option's text has its row, 20
// pixels: the disc beside it makes every option 2 to 4 taller in any language,
// which the 26 pixels from one option to the next leave room for.
int HeightRoomOf(GtkWidget* control, int boxHeight)
{
    if (GTK_IS_RADIO_BUTTON(control))
        return boxHeight;
    GtkStyleContext* style = gtk_widget_get_style_context(control);
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GtkBorder padding, border;
    gtk_style_context_get_padding(style, state, &padding);
    gtk_style_context_get_border(style, state, &border);
    return boxHeight - padding.top - padding.bottom - border.top - border.bottom;
}

// One record a line of the control's text.
std::vector<Measure> MeasureControl(const char* place, GtkWidget* control)
{
    std::vector<Measure> lines;
    GtkWidget* label = LabelIn(control);
    if (!label)
        return lines;
    const std::string text = gtk_label_get_text(GTK_LABEL(label));
    if (text.empty())
        return lines;
    Measure m;
    m.place = place;
    gtk_widget_get_size_request(control, &m.boxWidth, &m.boxHeight);
    m.room = RoomOf(control, label, m.boxWidth);
    m.heightRoom = HeightRoomOf(control, m.boxHeight);
    // The whole text as the label lays it out in its room: a line wider
    // than the room wraps when the label wraps, and the text grows.
    PangoLayout* whole = gtk_widget_create_pango_layout(label, text.c_str());
    if (gtk_label_get_line_wrap(GTK_LABEL(label))) {
        pango_layout_set_width(whole, m.room * PANGO_SCALE);
        pango_layout_set_wrap(whole, gtk_label_get_line_wrap_mode(GTK_LABEL(label)));
    }
    pango_layout_get_pixel_size(whole, nullptr, &m.neededHeight);
    g_object_unref(whole);
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        Measure line = m;
        line.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        PangoLayout* layout = gtk_widget_create_pango_layout(label, line.text.c_str());
        pango_layout_get_pixel_size(layout, &line.textWidth, &line.textHeight);
        line.unknown = pango_layout_get_unknown_glyphs_count(layout);
        g_object_unref(layout);
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

void Print(const Measure& m)
{
    std::printf("%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%s\n", m.place.c_str(), m.boxWidth, m.boxHeight, m.room,
                m.heightRoom, m.textWidth,
                m.textHeight, m.neededHeight, m.unknown, m.text.c_str());
}

const char* PlaceOf(GtkWidget* control, bool about)
{
    if (GTK_IS_RADIO_BUTTON(control))
        return "level option";
    if (GTK_IS_BUTTON(control))
        return about ? "About button" : "button";
    return about ? "About text" : "information text";
}

void MeasureMainWindow()
{
    GtkWidget* window = AsWidget(MainWindow);
    GtkWidget* info = gtk_widget_get_parent(AsWidget(InfoText));
    for (GtkWidget* control : ControlsOf(window)) {
        if (control == info)
            continue; // below, with every text it shows
        for (const Measure& m : MeasureControl(PlaceOf(control, false), control))
            Print(m);
    }
    // Every clue count a puzzle file can hold, with every technique.
    for (int clues = 17; clues <= 81; ++clues) {
        for (int technique = 1; technique <= TechniqueCount; ++technique) {
            SetGadgetText(InfoText, PuzzleInformation(clues, technique));
            for (const Measure& m : MeasureControl(PlaceOf(info, false), info)) {
                auto [kept, fresh] = infoLines.try_emplace(m.text, m);
                if (!fresh) {
                    kept->second.neededHeight = std::max(kept->second.neededHeight, m.neededHeight);
                }
            }
        }
    }
    for (const auto& [text, m] : infoLines)
        Print(m);
    SetGadgetText(InfoText, "");
}

int aboutPolls = 0;

// Runs inside the About dialog's own loop: measures the dialog once it is on
// screen, then clicks its button, which closes it.
gboolean MeasureAboutDialog(gpointer)
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = static_cast<GtkWidget*>(w->data);
        if (window != AsWidget(MainWindow) && gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_TOPLEVEL &&
            gtk_widget_get_mapped(window) && !ControlsOf(window).empty())
            dialog = window;
    }
    g_list_free(windows);
    if (!dialog) {
        if (++aboutPolls > 1000) {
            std::fprintf(stderr, "the About dialog did not open\n");
            std::exit(2);
        }
        return G_SOURCE_CONTINUE;
    }
    GtkWidget* closeButton = nullptr;
    for (GtkWidget* control : ControlsOf(dialog)) {
        for (const Measure& m : MeasureControl(PlaceOf(control, true), control))
            Print(m);
        if (GTK_IS_BUTTON(control))
            closeButton = control;
    }
    if (!closeButton) {
        std::fprintf(stderr, "the About dialog has no button\n");
        std::exit(2);
    }
    gtk_button_clicked(GTK_BUTTON(closeButton));
    return G_SOURCE_REMOVE;
}

void MeasureAbout()
{
    g_timeout_add(10, MeasureAboutDialog, nullptr);
    Text version = GameTitle;
    version += " ";
    version += GameVersion;
    ShowAboutDialog(MainWindow, version, LogoPngBegin(), LogoPngEnd());
}

} // namespace

int main(int argc, char** argv)
{
    // As the game starts: the environment's language, from the build tree's catalogues.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    UseTranslations(NUMORRA_BUILD_DIR "/", true);
    InitToolkit(&argc, &argv);
    BuildBoardTables();
    SelectedCell = 1;
    BoardScale = 1.0;
    LoadBoardFont();
    CreateMainWindow();

    gchar* font = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &font, nullptr);
    std::printf("# font %s, %g dots an inch\n", font ? font : "?",
                gdk_screen_get_resolution(gdk_screen_get_default()));
    g_free(font);

    MeasureMainWindow();
    MeasureAbout();
    ReleaseGui();
    ReleaseBoardFont();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
