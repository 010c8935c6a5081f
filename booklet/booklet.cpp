// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/booklet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "painter/surface_drawing.h"

namespace {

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

// One booklet being drawn: the PDF surface and its context scaled to dots.
class BookletWriter {
public:
    BookletWriter(const BookletOptions& options, std::string& bytes) : options_(options)
    {
        const PageSize page = PaperSize(options.paper);
        surface_ = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, page.width, page.height);
        // TRANSLATORS: the booklet's title, which PDF readers show; %s is the
        // game's name (Numorra).
        const std::string title = FormatString(_("%s puzzles"), GameTitle);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, GeneratorProgram);
        cr_ = cairo_create(surface_);
        cairo_scale(cr_, PointsPerInch / PrintDotsPerInch, PointsPerInch / PrintDotsPerInch);
    }

    ~BookletWriter()
    {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // Draws the boards perPage to a page, each page headed by heading unless
    // it is empty; returns the pages used.
    template <typename MakeBoard>
    int DrawPages(const std::vector<BookletPuzzle>& puzzles, int perPage, MakeBoard makeBoard,
                  const std::string& heading = {})
    {
        PrintedBoards boards(cr_);
        const double pageWidth = PaperSize(options_.paper).width / PointsPerInch * PrintDotsPerInch;
        for (size_t i = 0; i < puzzles.size(); ++i) {
            const int slot = int(i % size_t(perPage));
            if (slot == 0 && i > 0)
                ShowPage();
            if (slot == 0 && !heading.empty())
                boards.PaintHeading(heading, pageWidth);
            boards.Paint(makeBoard(puzzles[i].record), puzzles[i].caption,
                         PlaceBoard(options_.paper, perPage, slot));
        }
        if (puzzles.empty())
            return 0;
        ShowPage();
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
    void ShowPage()
    {
        cairo_show_page(cr_);
        if (options_.pageDone)
            options_.pageDone();
    }

    const BookletOptions& options_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Whether pdf is a whole file as the PDF surface writes one: its end
// ("startxref", the offset of its cross-reference table, "%%EOF"), that
// table where the offset says, and a page object for each of pages. What
// a failed allocation inside the libraries can leave out, a reader misses.
bool WholePdf(std::string_view pdf, int pages)
{
    if (!pdf.starts_with("%PDF-"))
        return false;
    const size_t start = pdf.rfind("startxref");
    if (start == std::string_view::npos)
        return false;
    const std::string_view end = pdf.substr(start + std::strlen("startxref"));
    char* after = nullptr;
    const std::string number(end.substr(0, std::min<size_t>(end.size(), 24)));
    const unsigned long long table = std::strtoull(number.c_str(), &after, 10);
    const std::string_view rest = end.substr(size_t(after - number.c_str()));
    if (rest.find("%%EOF") == std::string_view::npos || table >= pdf.size())
        return false;
    const std::string_view at = pdf.substr(size_t(table));
    // A table (PDF 1.4), or an object holding one (a cross-reference stream).
    if (!at.starts_with("xref"))
        return at.find(" obj") < 24 && pdf.find("/XRef") != std::string_view::npos;
    int found = 0;
    for (size_t place = pdf.find("/Type /Page"); place != std::string_view::npos;
         place = pdf.find("/Type /Page", place + 1))
        if (place + 11 < pdf.size() && pdf[place + 11] != 's')
            ++found;
    return found == pages;
}

// A booklet the drawing libraries did not finish, whatever the check that
// found it.
std::string IncompleteFile()
{
    return _("cannot make the PDF: the file made is incomplete (the drawing library failed)");
}

// The PDF without the time it was made.
std::string Timeless(std::string pdf)
{
    const std::string_view key = "/CreationDate (";
    const size_t at = pdf.find(key);
    const size_t end = at == std::string::npos ? at : pdf.find(')', at);
    if (end != std::string::npos)
        pdf.erase(at + key.size(), end - at - key.size());
    return pdf;
}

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
    const Grid grid = GridFor(perPage);
    return PlaceOnPage(page.width / PointsPerInch * PrintDotsPerInch, page.height / PointsPerInch * PrintDotsPerInch,
                       grid.columns, grid.rows, slot);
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
        booklet.error = _("no puzzles to print");
        return booklet;
    }
    // The font library's troubles met while this booklet is drawn.
    const TextTrouble before = TextTroubleSoFar();
    cairo_status_t status;
    {
        BookletWriter writer(options, booklet.pdf);
        booklet.pages = writer.DrawPages(puzzles, options.perPage, PuzzleBoard);
        if (options.solutions)
            // TRANSLATORS: the heading of the booklet's pages of solutions.
            booklet.pages += writer.DrawPages(puzzles, SolutionsPerPage, SolutionBoard, _("Solutions"));
        status = writer.Finish();
    }
    const TextTrouble& after = TextTroubleSoFar();
    if (status != CAIRO_STATUS_SUCCESS)
        booklet.error = FormatString(_("cannot make the PDF: %s"), cairo_status_to_string(status));
    else if (after.warnings > before.warnings)
        // TRANSLATORS: %s is the font library's own message (in English).
        booklet.error = FormatString(_("cannot make the PDF: the font library could not draw its text (%s)"),
                                     before.warnings ? "" : after.firstWarning);
    else if (after.missingGlyphs > before.missingGlyphs)
        booklet.error = FormatString(ngettext("cannot make the PDF: the fonts found here lack %ld of its characters, "
                                              "which would print as an empty box",
                                              "cannot make the PDF: the fonts found here lack %ld of its characters, "
                                              "which would print as empty boxes",
                                              static_cast<unsigned long>(after.missingGlyphs - before.missingGlyphs)),
                                     after.missingGlyphs - before.missingGlyphs);
    else if (!WholePdf(booklet.pdf, booklet.pages))
        booklet.error = IncompleteFile();
    if (!booklet.error.empty()) {
        booklet.pdf.clear();
        booklet.pages = 0;
    }
    return booklet;
}

Booklet MakeCheckedBooklet(const std::vector<BookletPuzzle>& puzzles, const BookletOptions& options)
{
    Booklet first = MakeBooklet(puzzles, options);
    if (!first.error.empty())
        return first;
    if (!RestartFontLibrary()) {
        first.error = IncompleteFile();
    } else if (const Booklet second = MakeBooklet(puzzles, options); !second.error.empty()) {
        first.error = second.error;
    } else if (Timeless(first.pdf) != Timeless(second.pdf)) {
        // What one drawing has and the other lacks, the libraries left out
        // without a word: a shape, a font's option, a font.
        first.error = IncompleteFile();
    }
    if (!first.error.empty()) {
        first.pdf.clear();
        first.pages = 0;
    }
    return first;
}
