// SPDX-License-Identifier: GPL-3.0-or-later
// One solving step as the help's pictures show it: the first step that the
// solver takes with a technique in a puzzle, the candidates before it, what
// it placed or removed (the solver's own change log), and the pattern that
// makes it sound (its units, cells and candidates), found among all the
// patterns of the technique as the one that removes exactly what the solver
// removed.
#pragma once

#include <string>
#include <vector>

#include "painter/candidate_painter.h"
#include "solver/solver.h"

struct TechniqueFigure {
    int technique = 0;
    std::string puzzle; // 81 characters, 0 or . for an empty cell
    int step = 0;       // the step's number on the solver's path, from 1
    uint8_t grid[81] = {};
    DigitSet candidates[81] = {};      // before the step
    std::vector<SolverChange> changes; // the step's, in the order made
    CandidatePicture marks;            // the pattern, with the step's removals struck out
};

// The page of a technique: its English name in lower case, words joined by
// hyphens ("Pointing / box-line" becomes "pointing-box-line").
std::string TechniquePage(int technique);
// The technique (1-11) of a page name, or 0.
int PageTechnique(const std::string& page);

// The figure of the first step that the ladder (at the Expert level) takes
// with the technique on the puzzle; false, with the reason in error, when it
// takes none or no pattern of the technique explains what it did.
bool FindTechniqueFigure(int technique, const std::string& puzzle, TechniqueFigure& figure, std::string& error);

// The figure as text, one fact a line (see help_figures.cpp): what the
// figure test holds against the solver.
std::string DescribeFigure(const TechniqueFigure& figure);
