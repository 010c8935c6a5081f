# SPDX-License-Identifier: GPL-3.0-or-later
# Where the help lives, for the build that makes it (docs/help) and for the
# game that opens it (gtk/help.cpp, through compile definitions):
# - the help viewer's name for it, help:<id>, whose pages are installed under
#   share/help/<language>/<id>/;
# - the HTML pages of each language, in <language>/ below a folder that is
#   NUMORRA_HELP_HTML_BUILD_SUBDIR of the build (beside the programs) and
#   NUMORRA_HELP_HTML_DATA_SUBDIR of the game's data folder once installed.
set(NUMORRA_HELP_ID ${PROJECT_NAME})
set(NUMORRA_HELP_URI "help:${NUMORRA_HELP_ID}")
set(NUMORRA_HELP_HTML_BUILD_SUBDIR "help/html")
set(NUMORRA_HELP_HTML_DATA_SUBDIR "help")
