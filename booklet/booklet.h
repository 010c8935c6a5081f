// SPDX-License-Identifier: GPL-3.0-or-later
// Booklets of puzzles as PDF: each board painted by the game's own board
// painter onto the page, its caption above it, the solutions (if asked for)
// on pages of their own after the puzzles, smaller.
//
// Pages are laid out in dots of 1/300 inch from the page's top-left corner:
// a board always starts on a whole dot and its lines are whole dots wide, so
// a page rendered at 300 dpi shows each board exactly as the game would paint
// it into a picture of the same size.
#pragma once

#include <string>
#include <vector>

#include "puzzle_file/puzzle_file.h"
#include "painter/board_painter.h"

inline constexpr double BookletDotsPerInch = 300.0;

enum class Paper { A4, Letter };

struct BookletPuzzle {
    PuzzleRecord record; // its givens, and its solution for the solution pages
    std::string caption; // "Hard #37 · X-Wing"
};

struct BookletOptions {
    int perPage = 4; // puzzles on a page: 1, 2, 4 or 6
    Paper paper = Paper::A4;
    bool solutions = false;
};

// The solutions are this many to a page, whatever the puzzles' count.
inline constexpr int SolutionsPerPage = 12;

struct PageSize {
    double width, height; // in points, 1/72 inch
};
PageSize PaperSize(Paper paper);

// Where the board of the slot-th place of a page goes (slots are filled row
// by row), in dots; the caption sits in the band just above it.
struct BoardPlace {
    int x, y, size;
};
BoardPlace PlaceBoard(Paper paper, int perPage, int slot);

// The board of a puzzle as printed: its givens only. The solution: every
// digit, the givens on their grey and the rest green, as the game shows a
// solved puzzle.
BoardPicture PuzzleBoard(const PuzzleRecord& record);
BoardPicture SolutionBoard(const PuzzleRecord& record);

struct Booklet {
    std::string pdf; // the whole file; empty on failure
    int pages = 0;
    std::string error;
};
// Font slot 0 must be loaded (LoadBoardFont).
Booklet MakeBooklet(const std::vector<BookletPuzzle>& puzzles, const BookletOptions& options);
