// SPDX-License-Identifier: GPL-3.0-or-later
// Boards on paper, as numorragenerator's booklets and the game's print show
// them: each painted by the board's painter with its caption centred above.
//
// Pages are laid out in dots of 1/300 inch from the page's top-left corner:
// a board always starts on a whole dot and its lines are whole dots wide, so
// a page rendered at 300 dpi shows each board exactly as the game would paint
// it into a picture of the same size.
#pragma once

#include <string_view>

#include "painter/board_painter.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

inline constexpr double PrintDotsPerInch = 300.0;
inline constexpr double PointsPerInch = 72.0;

// Where a board goes, in dots; its caption sits in the band just above it.
struct BoardPlace {
    int x, y, size;
};

// The slot-th of columns x rows places (filled row by row) on a page of
// width x height dots: the page's margins kept, each board with its caption
// band as large as its share of the page allows and centred in it.
BoardPlace PlaceOnPage(double width, double height, int columns, int rows, int slot);

// Paints captioned boards through cr, whose unit must be one dot (the
// caller scales it). Font slot 0 must be loaded (LoadBoardFont).
class PrintedBoards {
public:
    explicit PrintedBoards(cairo_t* cr);
    PrintedBoards(const PrintedBoards&) = delete;
    PrintedBoards& operator=(const PrintedBoards&) = delete;
    ~PrintedBoards();

    void Paint(const BoardPicture& board, std::string_view caption, const BoardPlace& place);
    // A page's heading ("Solutions"), centred in the top margin of a page
    // pageWidth dots wide, above the first row of boards and their captions.
    void PaintHeading(std::string_view text, double pageWidth);

private:
    void PaintCaption(std::string_view text, const BoardPlace& place);
    // Shows the text in the font centred on x = centre, its foot at y = foot
    // (its top no higher than the page's).
    void ShowCentred(std::string_view text, const PangoFontDescription* font, double centre, double foot);

    cairo_t* cr_;
    PangoLayout* text_ = nullptr; // captions and headings, one at a time
    PangoFontDescription* captionFont_ = nullptr;
    PangoFontDescription* headingFont_ = nullptr;
};
