// SPDX-License-Identifier: GPL-3.0-or-later
// Booklets of puzzles as PDF: each board painted by the game's own board
// painter onto the page, its caption above it (painter/printed_board.h, in
// dots of 1/300 inch), the solutions (if asked for) on pages of their own
// after the puzzles, smaller.
#pragma once

#include <string>
#include <vector>

#include "puzzle_file/puzzle_file.h"
#include "painter/printed_board.h"

enum class Paper { A4, Letter };

struct BookletPuzzle {
    PuzzleRecord record; // its givens, and its solution for the solution pages
    std::string caption; // "Hard #37 · X-Wing"
};

struct BookletOptions {
    int perPage = 4; // puzzles on a page: 1, 2, 4 or 6
    Paper paper = Paper::A4;
    bool solutions = false;
    void (*pageDone)() = nullptr; // called as each page is finished, when set
};

// The solutions are this many to a page, whatever the puzzles' count.
inline constexpr int SolutionsPerPage = 12;

struct PageSize {
    double width, height; // in points, 1/72 inch
};
PageSize PaperSize(Paper paper);

// Where the board of the slot-th place of a page goes (slots are filled row
// by row), in dots; the caption sits in the band just above it.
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
// The booklet drawn twice, the second time with the font library started
// afresh (RestartFontLibrary), and kept only when the two are the same
// file: a failure that the drawing libraries meet and pass over in silence
// (an allocation inside cairo, Pango or fontconfig: a shape left out, a
// font's option or a font other than asked for) shows as a difference. For
// a process that draws nothing after it, as the font library's first
// start is let go.
Booklet MakeCheckedBooklet(const std::vector<BookletPuzzle>& puzzles, const BookletOptions& options);
