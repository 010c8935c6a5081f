// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtk/style.h"

#include <cstdio>

namespace {

void AddProvider(GtkWidget* widget, const char* css, guint priority)
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   priority);
    g_object_unref(provider); // the style context holds its own reference
}

void AddColourRule(GtkWidget* widget, const char* selector, int red, int green, int blue)
{
    char css[96];
    std::snprintf(css, sizeof css, "%s {background-color: #%02X%02X%02X;}", selector, red & 0xFF,
                  green & 0xFF, blue & 0xFF);
    AddProvider(widget, css, ColourStylePriority);
}

// The controls of the main window stand on the game's white background under
// every theme: a dark theme would give them light text and dark radio discs
// that read as chosen, a high-contrast one white borders on white. Their
// colours are fixed here for widgets of the class below alone; dialogs follow
// the theme. Text is Adwaita's dark text (12.6:1 on white), greyed while the
// window is insensitive; an unchosen level is an empty ring, the chosen one a
// blue disc with a white dot. The dot is the pre-rendered PNG of GTK's own
// resources: its SVG twin would pull librsvg (about 8 MiB resident) into the
// game for one 16-pixel bullet.
constexpr const char* OnWhiteClass = "numorra-on-white";
constexpr const char* OnWhiteStyle =
    ".numorra-on-white, .numorra-on-white label {color: #2E3436;} "
    ".numorra-on-white:disabled, .numorra-on-white label:disabled {color: #8B8E8F;} "
    ".numorra-on-white {outline-color: rgba(46, 52, 54, 0.6); text-shadow: none; -gtk-icon-shadow: none; "
    "transition: none;} "
    "button.numorra-on-white {background-color: #F6F5F4; background-image: none; border: 1px solid #9A9996; "
    "box-shadow: none;} "
    "button.numorra-on-white:hover {background-color: #FFFFFF;} "
    "button.numorra-on-white:active {background-color: #DEDDDA;} "
    "button.numorra-on-white:disabled {background-color: #FAFAFA; border-color: #C0BFBC;} "
    ".numorra-on-white radio {background-color: #FFFFFF; background-image: none; border: 1px solid #77767B; "
    "box-shadow: none; color: #FFFFFF; -gtk-icon-source: none; -gtk-icon-shadow: none; transition: none;} "
    ".numorra-on-white radio:checked {background-color: #1C71D8; border-color: #1A5FB4; "
    "-gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/"
    "bullet-symbolic.symbolic.png\"));} "
    ".numorra-on-white radio:disabled {background-color: #FAFAFA; border-color: #C0BFBC;} "
    ".numorra-on-white radio:checked:disabled {background-color: #9EBFE8; border-color: #9EBFE8;}";

void InstallOnWhiteStyle()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, OnWhiteStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              ColourStylePriority);
    g_object_unref(provider);
}

} // namespace

void InstallScreenStyle()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        provider,
        "button, entry {min-height: 20px;} tab {min-height: 20px;} button, scale {padding-bottom: 2px; "
        "padding-left: 2px; padding-right: 2px; padding-top: 2px} ",
        -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              ScreenStylePriority);
    g_object_unref(provider);
    InstallOnWhiteStyle();
}

void SetWindowBackground(GtkWidget* window, int red, int green, int blue)
{
    AddColourRule(window, "window.background", red, green, blue);
}

void SetWidgetBackground(GtkWidget* widget, int red, int green, int blue)
{
    // A provider on one widget's style context styles that widget alone.
    AddColourRule(widget, "*", red, green, blue);
}

void StyleOnWhite(GtkWidget* widget)
{
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), OnWhiteClass);
}
