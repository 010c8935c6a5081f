// SPDX-License-Identifier: GPL-3.0-or-later
// The facts numorragenerator's --help states, made from the tables they
// come from, so that the help never states them a second time.
#pragma once

#include <string>

// From the level table: each level's clue counts, its puzzle file
// ("makkelijk.nmp (Easy), ..."), the techniques it adds to those below
// ("Easy (Naked single, Hidden single), ..."); the symmetries' names.
std::string ClueRangesText();
std::string LevelFilesText();
std::string LevelTechniquesText();
std::string SymmetryNamesText();
