// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/booklet.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <new>

namespace {

constexpr double PointsPerInch = 72.0;
constexpr int MarginDots = 150;      // half an inch around the page
constexpr int GapDots = 90;          // between neighbouring boards
constexpr int CaptionBandDots = 80;  // above each board, for its caption
constexpr int CaptionGapDots = 12;   // between a caption and its board
constexpr Rgb CaptionColour{0, 0, 0};

struct Grid {
    int columns, rows;
};

Grid GridFor(int perPage)
{
    switch (perPage) {
    case 1: return {1, 1};
    case 2: return {1, 2};
    case 4: return {2, 2};
    case 6: return {2, 3};
    default: return {3, 4}; // the solutions' twelve
    }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// One booklet being drawn: the PDF surface, its context scaled to dots, and
// the layout the captions share.
class BookletWriter {
public:
    BookletWriter(const BookletOptions& options, std::string& bytes) : options_(options)
    {
        const PageSize page = PaperSize(options.paper);
        surface_ = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, page.width, page.height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, "Numorra puzzles");
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "numorragenerator");
        cr_ = cairo_create(surface_);
        cairo_scale(cr_, PointsPerInch / BookletDotsPerInch, PointsPerInch / BookletDotsPerInch);
        caption_ = pango_cairo_create_layout(cr_);
        // Captions are set in points on paper: one point is 300/72 dots.
        pango_cairo_context_set_resolution(pango_layout_get_context(caption_), BookletDotsPerInch);
        captionFont_ = pango_font_description_from_string("Sans");
    }

    ~BookletWriter()
    {
        pango_font_description_free(captionFont_);
        g_object_unref(caption_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // Draws the boards perPage to a page; returns the pages used.
    template <typename MakeBoard>
    int DrawPages(const std::vector<BookletPuzzle>& puzzles, int perPage, MakeBoard makeBoard)
    {
        for (size_t i = 0; i < puzzles.size(); ++i) {
            const int slot = int(i % size_t(perPage));
            if (slot == 0 && i > 0)
                cairo_show_page(cr_);
            const BoardPlace place = PlaceBoard(options_.paper, perPage, slot);
            DrawBoard(makeBoard(puzzles[i].record), place);
            DrawCaption(puzzles[i].caption, place);
        }
        if (puzzles.empty())
            return 0;
        cairo_show_page(cr_);
        return int((puzzles.size() + size_t(perPage) - 1) / size_t(perPage));
    }

    // The finished file's status.
    cairo_status_t Finish()
    {
        cairo_surface_finish(surface_);
        const cairo_status_t status = cairo_status(cr_);
        return status != CAIRO_STATUS_SUCCESS ? status : cairo_surface_status(surface_);
    }

private:
    void DrawBoard(const BoardPicture& board, const BoardPlace& place)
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
    }

    // Centred above the board, at a size that follows the board's.
    void DrawCaption(const std::string& text, const BoardPlace& place)
    {
        const double points = std::clamp(place.size / 90.0, 8.0, 12.0);
        pango_font_description_set_size(captionFont_, int(points * PANGO_SCALE));
        pango_layout_set_font_description(caption_, captionFont_);
        pango_layout_set_text(caption_, text.data(), int(text.size()));
        int width = 0, height = 0;
        pango_layout_get_size(caption_, &width, &height);
        const double x = place.x + (place.size - double(width) / PANGO_SCALE) / 2;
        const double y = place.y - CaptionGapDots - double(height) / PANGO_SCALE;
        cairo_set_source_rgb(cr_, CaptionColour.red / 255.0, CaptionColour.green / 255.0, CaptionColour.blue / 255.0);
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, caption_);
    }

    const BookletOptions& options_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoLayout* caption_ = nullptr;
    PangoFontDescription* captionFont_ = nullptr;
};

} // namespace

PageSize PaperSize(Paper paper)
{
    if (paper == Paper::Letter)
        return {8.5 * PointsPerInch, 11 * PointsPerInch};
    return {210 / 25.4 * PointsPerInch, 297 / 25.4 * PointsPerInch};
}

BoardPlace PlaceBoard(Paper paper, int perPage, int slot)
{
    const PageSize page = PaperSize(paper);
    const double width = page.width / PointsPerInch * BookletDotsPerInch;
    const double height = page.height / PointsPerInch * BookletDotsPerInch;
    const Grid grid = GridFor(perPage);
    const double slotWidth = (width - 2 * MarginDots - (grid.columns - 1) * GapDots) / grid.columns;
    const double slotHeight = (height - 2 * MarginDots - (grid.rows - 1) * GapDots) / grid.rows;
    const int size = int(std::min(slotWidth, slotHeight - CaptionBandDots));
    const int column = slot % grid.columns, row = slot / grid.columns;
    const double left = MarginDots + column * (slotWidth + GapDots);
    const double top = MarginDots + row * (slotHeight + GapDots);
    // Caption band and board together, centred in their slot.
    return {int(left + (slotWidth - size) / 2), int(top + (slotHeight - size - CaptionBandDots) / 2) + CaptionBandDots,
            size};
}

BoardPicture PuzzleBoard(const PuzzleRecord& record)
{
    BoardPicture board;
    for (int cell = 0; cell < 81; ++cell) {
        const int given = record.Givens[cell];
        board.digits[cell] = given >= 1 && given <= 9 ? uint8_t(given) : 0;
        board.kinds[cell] = board.digits[cell] != 0 ? CellKind::Given : CellKind::Open;
    }
    return board;
}

BoardPicture SolutionBoard(const PuzzleRecord& record)
{
    BoardPicture board = PuzzleBoard(record);
    for (int cell = 0; cell < 81; ++cell) {
        if (board.kinds[cell] == CellKind::Given)
            continue;
        const int digit = record.Solution[cell];
        board.digits[cell] = digit >= 1 && digit <= 9 ? uint8_t(digit) : 0;
        board.kinds[cell] = CellKind::Revealed;
    }
    return board;
}

Booklet MakeBooklet(const std::vector<BookletPuzzle>& puzzles, const BookletOptions& options)
{
    Booklet booklet;
    if (puzzles.empty()) {
        booklet.error = "no puzzles to print";
        return booklet;
    }
    cairo_status_t status;
    {
        BookletWriter writer(options, booklet.pdf);
        booklet.pages = writer.DrawPages(puzzles, options.perPage, PuzzleBoard);
        if (options.solutions)
            booklet.pages += writer.DrawPages(puzzles, SolutionsPerPage, SolutionBoard);
        status = writer.Finish();
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        booklet.error = std::string("cannot make the PDF: ") + cairo_status_to_string(status);
        booklet.pdf.clear();
        booklet.pages = 0;
    }
    return booklet;
}
