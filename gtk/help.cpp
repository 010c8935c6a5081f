// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtk/help.h"

#include <cstring>
#include <string>

#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "gui/gui.h"

#ifndef NUMORRA_HELP_DIR
#error "NUMORRA_HELP_DIR must name the help folder (share/help) under the configured prefix"
#endif

namespace {

// The page of the player's language in a help folder (share/help/<language>/
// numorra/index.page), in the order gettext tries the languages (the locale's
// names, then C); empty when the folder has none.
std::string PageIn(const gchar* helpFolder)
{
    for (const gchar* const* language = g_get_language_names(); *language; ++language) {
        if (strchr(*language, G_DIR_SEPARATOR)) // LANGUAGE is the user's to set: a name, never a path
            continue;
        gchar* page = g_build_filename(helpFolder, *language, "numorra", "index.page", nullptr);
        gchar* canonical = g_canonicalize_filename(page, nullptr);
        std::string path = canonical;
        g_free(canonical);
        g_free(page);
        if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
            return path;
    }
    return {};
}

// The page of the tree the game was installed or unpacked into (from its own
// folder, ../share/help/), else the one under the configured prefix; the C
// page there when neither has one.
std::string HelpPagePath()
{
    gchar* program = g_file_read_link("/proc/self/exe", nullptr);
    if (program) {
        gchar* folder = g_path_get_dirname(program);
        gchar* helpFolder = g_build_filename(folder, "..", "share", "help", nullptr);
        std::string path = PageIn(helpFolder);
        g_free(helpFolder);
        g_free(folder);
        g_free(program);
        if (!path.empty())
            return path;
    }
    std::string path = PageIn(NUMORRA_HELP_DIR);
    if (!path.empty())
        return path;
    return NUMORRA_HELP_DIR "/C/numorra/index.page";
}

} // namespace

void ShowHelp(GtkWindow* parent)
{
    // With a parent window GTK opens the URI in the background and tells no
    // failure: whether a viewer is there is asked first.
    GAppInfo* viewer = g_app_info_get_default_for_uri_scheme("help");
    if (viewer) {
        g_object_unref(viewer);
        if (gtk_show_uri_on_window(parent, "help:numorra", GDK_CURRENT_TIME, nullptr))
            return;
    }
    // TRANSLATORS: %s is the help page's path; yelp and "man numorra" are
    // a program and a command.
    ShowMessage(GameTitle,
                FormatText(_("No help viewer is installed (Debian's is yelp).\nRead the help in %s\nor the "
                             "manual page: man numorra"),
                           HelpPagePath().c_str()),
                MessageInfo);
}
