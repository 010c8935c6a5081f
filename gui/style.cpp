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

// Adwaita draws the dot of a selected radio button from an SVG file first and
// a pre-rendered PNG of it second; loading the SVG pulls librsvg (about 8 MiB
// resident) into the game for one 16-pixel bullet. Under Adwaita the PNG is
// taken directly (just above the theme, which GTK loads at the settings
// priority); the dot looks the same. Other themes are left alone.
void PreferPngRadioIndicator()
{
    gchar* theme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", &theme, nullptr);
    const bool adwaita = theme && g_strcmp0(theme, "Adwaita") == 0;
    g_free(theme);
    if (!adwaita)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        provider,
        "radio:checked {-gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/"
        "bullet-symbolic.symbolic.png\"));}",
        -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_SETTINGS + 1);
    g_object_unref(provider);
}

// Text on the white window: Adwaita's own dark text colour (12.6:1 on white),
// and its greyed colour while the window is insensitive.
constexpr const char* DarkTextClass = "numorra-on-white";
constexpr const char* DarkTextStyle =
    ".numorra-on-white, .numorra-on-white label {color: #2E3436;} "
    ".numorra-on-white:disabled, .numorra-on-white label:disabled {color: #8B8E8F;}";

void InstallDarkTextStyle()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, DarkTextStyle, -1, nullptr);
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
    PreferPngRadioIndicator();
    InstallDarkTextStyle();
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

void UseDarkText(GtkWidget* widget)
{
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), DarkTextClass);
}
