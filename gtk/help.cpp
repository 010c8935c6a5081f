// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtk/help.h"

#include <cstring>
#include <string>

#include "core/game_title.h"
#include "core/translation.h"
#include "gui/gui.h"
#include "puzzle_file/program_folders.h"
#include "puzzle_file/puzzle_lookup.h"

namespace {

// The HTML help of the player's language in a folder of them
// (<folder>/<language>/index.html), in the order gettext tries the languages
// (the locale's names, then C); empty when the folder has none.
std::string HtmlPageIn(const std::string& folder)
{
    for (const gchar* const* language = g_get_language_names(); *language; ++language) {
        if (strchr(*language, G_DIR_SEPARATOR)) // LANGUAGE is the user's to set: a name, never a path
            continue;
        gchar* page = g_build_filename(folder.c_str(), *language, "index.html", nullptr);
        gchar* canonical = g_canonicalize_filename(page, nullptr);
        std::string path = canonical;
        g_free(canonical);
        g_free(page);
        if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
            return path;
    }
    return {};
}

// The HTML help: the build's (beside the program), else the one of the tree
// the game was installed or unpacked into, else the one under the configured
// prefix; empty when there is none. The build decides the folders
// (docs/help/folders.cmake).
std::string HtmlHelpPath()
{
    const std::string program = RunningProgramDirectory();
    for (const std::string& folder :
         {program + NUMORRA_HELP_HTML_BUILD_SUBDIR, TreeDataDirectory(program) + NUMORRA_HELP_HTML_DATA_SUBDIR,
          std::string(InstalledDataDirectory()) + NUMORRA_HELP_HTML_DATA_SUBDIR}) {
        std::string path = HtmlPageIn(folder);
        if (!path.empty())
            return path;
    }
    return {};
}

// Opens the page in the application the desktop shows web pages with; false
// when there is none or it cannot start.
bool OpenInBrowser(GtkWindow* parent, const std::string& path)
{
    GAppInfo* browser = g_app_info_get_default_for_type("text/html", FALSE);
    gchar* uri = browser ? g_filename_to_uri(path.c_str(), nullptr, nullptr) : nullptr;
    bool opened = false;
    if (uri) {
        GdkAppLaunchContext* context =
            gdk_display_get_app_launch_context(gtk_widget_get_display(GTK_WIDGET(parent)));
        gdk_app_launch_context_set_timestamp(context, GDK_CURRENT_TIME);
        GList* uris = g_list_append(nullptr, uri);
        opened = g_app_info_launch_uris(browser, uris, G_APP_LAUNCH_CONTEXT(context), nullptr);
        g_list_free(uris);
        g_object_unref(context);
    }
    g_free(uri);
    if (browser)
        g_object_unref(browser);
    return opened;
}

} // namespace

void ShowHelp(GtkWindow* parent)
{
    // With a parent window GTK opens the URI in the background and tells no
    // failure: whether a viewer is there is asked first.
    GAppInfo* viewer = g_app_info_get_default_for_uri_scheme("help");
    if (viewer) {
        g_object_unref(viewer);
        if (gtk_show_uri_on_window(parent, NUMORRA_HELP_URI, GDK_CURRENT_TIME, nullptr))
            return;
    }
    // No help viewer: the same page as HTML, in the desktop's web browser.
    const std::string html = HtmlHelpPath();
    if (!html.empty() && OpenInBrowser(parent, html))
        return;
    // TRANSLATORS: yelp is Debian's help viewer, "apt install yelp" and
    // "man numorra" are commands.
    ShowMessage(GameTitle,
                _("Neither a help viewer nor a web browser is installed to show the help.\nInstall the help "
                  "viewer: apt install yelp\nor read the manual page: man numorra"),
                MessageInfo);
}
