// SPDX-License-Identifier: GPL-3.0-or-later
// The player's texts go through gettext, as in every GNOME program: _() marks
// a text and translates it where it is used; N_() marks a text that a table
// holds, translated where it is shown. Under the C locale, or where no
// catalogue answers, every text stays as written here. One text domain,
// "numorra" (the game's program name), serves both programs.
#pragma once

#include <libintl.h>

#include <string>
#include <string_view>

#include "core/game_title.h"

#define _(text) gettext(text)
#define N_(text) text

inline constexpr const char* TextDomain = GameProgram;

// The folder of the catalogues (<folder>/<language>/LC_MESSAGES/numorra.mo)
// for a program in programDirectory (ending in "/"): the build tree's locale/
// beside it, else the catalogues' folder of the tree it was installed or
// unpacked into (../share/locale/ by default, as the build was configured),
// the first that holds a catalogue of ours; else installedDirectory.
std::string CatalogueDirectory(std::string_view programDirectory, std::string_view installedDirectory);
// The same, with the prefix's own folder the build was configured for.
std::string CatalogueDirectory(std::string_view programDirectory);

// Makes the domain the program's, its catalogues found as above. The game
// asks for UTF-8, which GTK takes; a terminal program keeps its locale's
// character set (utf8 false).
void UseTranslations(std::string_view programDirectory, bool utf8);
