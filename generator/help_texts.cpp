// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/help_texts.h"

#include "puzzle_file/levels.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "puzzlemaker/symmetry.h"
#include "solver/solver.h"

std::string ClueRangesText()
{
    std::string text;
    for (int level = 1; level <= LevelCount; ++level) {
        const ClueRange range = LevelClueRange(level);
        text += std::string(level > 1 ? ", " : "") + LevelName(level) + " " + std::to_string(range.low) + "-" +
                std::to_string(range.high);
    }
    return text;
}

std::string LevelFilesText()
{
    std::string text;
    for (int level = 1; level <= LevelCount; ++level)
        text += std::string(level > 1 ? ", " : "") + PuzzleFileName(level) + " (" + LevelName(level) + ")";
    return text;
}

std::string LevelTechniquesText()
{
    std::string text;
    for (int level = 1; level <= LevelCount; ++level) {
        const TechniqueRange techniques = LevelTable[level - 1].techniques;
        text += std::string(level > 1 ? ", " : "") + LevelName(level) + " (";
        for (int id = techniques.first; id <= techniques.last; ++id)
            text += std::string(id > techniques.first ? ", " : "") + ShownTechniqueName(id);
        text += ")";
    }
    return text;
}

std::string SymmetryNamesText()
{
    std::string text;
    for (const Symmetry symmetry : ListedSymmetries)
        text += std::string(text.empty() ? "" : ", ") + SymmetryName(symmetry);
    return text;
}
