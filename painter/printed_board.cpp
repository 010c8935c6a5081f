// SPDX-License-Identifier: GPL-3.0-or-later
#include "painter/printed_board.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace {

constexpr int MarginDots = 150;      // half an inch around the page
constexpr int GapDots = 90;          // between neighbouring boards
constexpr int CaptionBandDots = 80;  // above each board, for its caption
constexpr int CaptionGapDots = 12;   // between a caption and its board
constexpr Rgb CaptionColour{0, 0, 0};

} // namespace

BoardPlace PlaceOnPage(double width, double height, int columns, int rows, int slot)
{
    const double slotWidth = (width - 2 * MarginDots - (columns - 1) * GapDots) / columns;
    const double slotHeight = (height - 2 * MarginDots - (rows - 1) * GapDots) / rows;
    const int size = int(std::min(slotWidth, slotHeight - CaptionBandDots));
    const int column = slot % columns, row = slot / columns;
    const double left = MarginDots + column * (slotWidth + GapDots);
    const double top = MarginDots + row * (slotHeight + GapDots);
    // Caption band and board together, centred in their slot.
    return {int(left + (slotWidth - size) / 2), int(top + (slotHeight - size - CaptionBandDots) / 2) + CaptionBandDots,
            size};
}

PrintedBoards::PrintedBoards(cairo_t* cr) : cr_(cairo_reference(cr))
{
    text_ = pango_cairo_create_layout(cr_);
    // Captions and headings are set in points on paper: one point is 300/72
    // dots.
    pango_cairo_context_set_resolution(pango_layout_get_context(text_), PrintDotsPerInch);
    captionFont_ = pango_font_description_from_string("Sans");
    headingFont_ = pango_font_description_from_string("Sans Bold 14");
}

PrintedBoards::~PrintedBoards()
{
    pango_font_description_free(headingFont_);
    pango_font_description_free(captionFont_);
    g_object_unref(text_);
    cairo_destroy(cr_);
}

void PrintedBoards::Paint(const BoardPicture& board, std::string_view caption, const BoardPlace& place)
{
    cairo_save(cr_);
    cairo_translate(cr_, place.x, place.y);
    // The digits keep their size against the board's cells, as on screen.
    SurfaceDrawing drawing;
    if (drawing.Begin(cr_, place.size, place.size, ScreenTextResolution * place.size / BoardUnits)) {
        PaintBoard(drawing, board, place.size);
        drawing.End();
    }
    cairo_restore(cr_);
    PaintCaption(caption, place);
}

void PrintedBoards::PaintHeading(std::string_view text, double pageWidth)
{
    // Its foot a little above the margin's end, where the first captions begin.
    ShowCentred(text, headingFont_, pageWidth / 2, MarginDots - CaptionGapDots);
}

// Centred above the board, at a size that follows the board's.
void PrintedBoards::PaintCaption(std::string_view text, const BoardPlace& place)
{
    const double points = std::clamp(place.size / 90.0, 8.0, 12.0);
    pango_font_description_set_size(captionFont_, int(points * PANGO_SCALE));
    ShowCentred(text, captionFont_, place.x + place.size / 2.0, place.y - CaptionGapDots);
}

void PrintedBoards::ShowCentred(std::string_view text, const PangoFontDescription* font, double centre, double foot)
{
    pango_layout_set_font_description(text_, font);
    pango_layout_set_text(text_, text.data(), int(text.size()));
    int width = 0, height = 0;
    pango_layout_get_size(text_, &width, &height);
    cairo_set_source_rgb(cr_, CaptionColour.red / 255.0, CaptionColour.green / 255.0, CaptionColour.blue / 255.0);
    cairo_move_to(cr_, centre - double(width) / PANGO_SCALE / 2, std::max(0.0, foot - double(height) / PANGO_SCALE));
    pango_cairo_show_layout(cr_, text_);
    CountMissingGlyphs(text_);
}
