// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/help_texts.h"

#include <vector>

#include "core/text.h"

#include "puzzle_file/levels.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "puzzlemaker/symmetry.h"
#include "solver/solver.h"

// Builds the help's statements about levels and symmetries from their tables: each function walks
// levels 1 to LevelCount, or the listed symmetries, collects one text per item and joins them with
// JoinedList. The functions share no state and can be called in any order.
std::string ClueRangesText()
{
    std::vector<std::string> ranges;
    for (int level = 1; level <= LevelCount; ++level) {
        const ClueRange range = LevelClueRange(level);
        // Each entry reads as the level's name followed by "low-high", both bounds included.
        ranges.push_back(std::string(LevelName(level)) + " " + std::to_string(range.low) + "-" +
                         std::to_string(range.high));
    }
    return JoinedList(ranges);
}

std::string LevelFilesText()
{
    std::vector<std::string> files;
    for (int level = 1; level <= LevelCount; ++level)
        files.push_back(std::string(PuzzleFileName(level)) + " (" + LevelName(level) + ")");
    return JoinedList(files);
}

std::string LevelTechniquesText()
{
    std::vector<std::string> levels;
    for (int level = 1; level <= LevelCount; ++level) {
        // LevelTable is indexed from zero while levels start at one, hence level - 1.
        const TechniqueRange techniques = LevelTable[level - 1].techniques;
        std::vector<std::string> names;
        // Both first and last are included, so a range with first equal to last names one
        // technique.
        for (int id = techniques.first; id <= techniques.last; ++id)
            names.push_back(ShownTechniqueName(id));
        levels.push_back(std::string(LevelName(level)) + " (" + JoinedList(names) + ")");
    }
    return JoinedList(levels);
}

std::string SymmetryNamesText()
{
    std::vector<std::string> names;
    for (const Symmetry symmetry : ListedSymmetries)
        names.push_back(SymmetryName(symmetry));
    return JoinedList(names);
}
