#include "gui/style.h"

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
