// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the help's technique pages: the build runs
//
//   help_figures LIST FOLDER
//
// where each line of LIST names a technique page and a puzzle
// ("swordfish <81 characters>"). For each, the solver solves the puzzle step
// by step and the first step it takes with that technique is drawn by the
// game's painter, with the candidates before it and the step's pattern and
// removals marked, into FOLDER/<page>.svg; FOLDER/<page>.step describes the
// same figure as text (technique, puzzle, step number, candidates, units,
// framed cells, ringed, struck and placed candidates as r<row>c<col>:<digit>),
// which the figure test holds against the solver.
//
//   help_figures --search FILE...
//
// reads puzzles (one 81-character line each, # comments skipped) and writes
// a LIST line for each technique: the puzzle whose first step of it is the
// clearest to see (few changes, few candidates around them).
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board_tables.h"
#include "docs/help/figures/technique_figure.h"

namespace {

constexpr int FigureSize = 364; // the board's own units: one unit a point

bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

bool DrawFigure(const TechniqueFigure& figure, const std::string& path)
{
    BoardPicture board;
    for (int cell = 0; cell < 81; ++cell) {
        board.digits[cell] = figure.grid[cell];
        const char c = figure.puzzle[cell];
        board.kinds[cell] = c >= '1' && c <= '9' ? CellKind::Given : CellKind::Open;
    }
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), FigureSize, FigureSize);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    SurfaceDrawing drawing;
    bool drawn = drawing.Begin(cr, FigureSize, FigureSize);
    if (drawn) {
        PaintCandidateBoard(drawing, board, figure.marks, FigureSize);
        drawn = drawing.End();
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    drawn = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return drawn;
}

std::vector<std::string> ReadPuzzles(const char* path)
{
    std::vector<std::string> puzzles;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() >= 81 && line[0] != '#')
            puzzles.push_back(line.substr(0, 81));
    }
    return puzzles;
}

int Draw(const char* list, const std::string& folder)
{
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "help_figures: cannot read %s\n", list);
        return 1;
    }
    std::string line;
    int drawn = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string page, puzzle;
        if (line.empty() || line[0] == '#' || !(words >> page >> puzzle))
            continue;
        const int technique = PageTechnique(page);
        TechniqueFigure figure;
        std::string error;
        if (!technique || !FindTechniqueFigure(technique, puzzle, figure, error)) {
            std::fprintf(stderr, "help_figures: %s: %s\n", page.c_str(),
                         technique ? error.c_str() : "no technique has this page");
            return 1;
        }
        if (!DrawFigure(figure, folder + "/" + page + ".svg") ||
            !WriteText(folder + "/" + page + ".step", DescribeFigure(figure))) {
            std::fprintf(stderr, "help_figures: cannot write %s/%s.svg or .step\n", folder.c_str(), page.c_str());
            return 1;
        }
        ++drawn;
    }
    return drawn ? 0 : 1;
}

int Search(int count, char** files)
{
    struct Best {
        int score = 1 << 30;
        std::string puzzle;
    } best[12];
    for (int f = 0; f < count; ++f) {
        for (const std::string& puzzle : ReadPuzzles(files[f])) {
            for (int technique = 1; technique <= 11; ++technique) {
                TechniqueFigure figure;
                std::string error;
                if (!FindTechniqueFigure(technique, puzzle, figure, error))
                    continue;
                if (technique == 1 && figure.changes.size() != 1)
                    continue;
                int shown = 0;
                for (int cell = 0; cell < 81; ++cell)
                    shown += __builtin_popcount(unsigned(figure.marks.candidates[cell]));
                const int changes = int(figure.changes.size());
                const int score = (changes > 3 ? changes - 3 : 0) * 40 + shown;
                if (score < best[technique].score)
                    best[technique] = {score, puzzle};
            }
        }
    }
    for (int technique = 1; technique <= 11; ++technique)
        if (!best[technique].puzzle.empty())
            std::printf("%s %s\n", TechniquePage(technique).c_str(), best[technique].puzzle.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    BuildBoardTables();
    if (argc >= 3 && std::string(argv[1]) == "--search")
        return Search(argc - 2, argv + 2);
    if (argc != 3) {
        std::fprintf(stderr, "usage: help_figures LIST FOLDER | help_figures --search FILE...\n");
        return 2;
    }
    LoadBoardFont();
    LoadCandidateFont();
    const int status = Draw(argv[1], argv[2]);
    ReleaseCandidateFont();
    ReleaseBoardFont();
    return status;
}
