// SPDX-License-Identifier: GPL-3.0-or-later
// Booklet pages rendered by pdftoppm at the booklet's own grid of 300 dots an
// inch, against the board painter's picture of the same board at the same
// size: the PDF must show the game's board, not a look-alike.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "painter/board_painter.h"
#include "tests/support/puzzle_writer.h"
#include "booklet/booklet.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // row by row, three bytes a pixel

    std::array<int, 3> At(int x, int y) const
    {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// One page's square at (x, y) of side size, as pdftoppm renders it at 300 dpi.
Image RenderedSquare(const std::string& pdf, int page, const BoardPlace& place)
{
    const std::string command = "pdftoppm -r 300 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                " -x " + std::to_string(place.x) + " -y " + std::to_string(place.y) + " -W " +
                                std::to_string(place.size) + " -H " + std::to_string(place.size) + " '" + pdf + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Image image;
    if (!pipe)
        return image;
    int maxValue = 0;
    if (std::fscanf(pipe.get(), "P6 %d %d %d", &image.width, &image.height, &maxValue) != 3 || maxValue != 255)
        return Image{};
    std::fgetc(pipe.get()); // the one white-space byte after the header
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    if (std::fread(image.rgb.data(), 1, image.rgb.size(), pipe.get()) != image.rgb.size())
        return Image{};
    return image;
}

// The board as the game's painter draws it into an RGB24 picture.
Image PaintedSquare(const BoardPicture& board, int size)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cr = cairo_create(surface);
    SurfaceDrawing drawing;
    EXPECT_TRUE(drawing.Begin(cr, size, size, ScreenTextResolution * size / BoardUnits));
    PaintBoard(drawing, board, size);
    drawing.End();
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Image image{size, size, std::vector<uint8_t>(size_t(size) * size_t(size) * 3)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t value = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            uint8_t* out = &image.rgb[(size_t(y) * size_t(size) + size_t(x)) * 3];
            out[0] = uint8_t(value >> 16), out[1] = uint8_t(value >> 8), out[2] = uint8_t(value);
        }
    cairo_surface_destroy(surface);
    return image;
}

class TempFile {
public:
    TempFile()
    {
        char name[] = "/tmp/numorra-booklet-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path_ = name;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::vector<BookletPuzzle> SamplePuzzles(int count)
{
    std::vector<BookletPuzzle> puzzles;
    for (int i = 0; i < count; ++i)
        puzzles.push_back({puzzle_test::SampleRecord(24 + i, 8, i), "Hard #" + std::to_string(i + 1) + " · X-Wing"});
    return puzzles;
}

std::string WriteTemporary(const TempFile& file, const std::string& bytes)
{
    FILE* out = std::fopen(file.path().c_str(), "wb");
    if (!out)
        return "cannot write " + file.path();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written ? "" : "cannot write " + file.path();
}

// How much darker than the cell's background a pixel is.
int Darkness(const std::array<int, 3>& pixel, int background)
{
    return std::max(0, background - (pixel[0] + pixel[1] + pixel[2]) / 3);
}

int Difference(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    int difference = 0;
    for (int c = 0; c < 3; ++c)
        difference = std::max(difference, std::abs(a[c] - b[c]));
    return difference;
}

// Pixels of a cell's painted glyph that the rendered picture lacks: none of
// the rendered pixels next to it comes near, with the rendered picture
// shifted by the amount that fits best (a pixel either way). Antialiasing and
// a half-pixel offset so cost little, another glyph much.
int GlyphMismatches(const Image& rendered, const Image& painted, int cell, double scale)
{
    const int left = UnitsToDevice(40 * (cell % 9) + 2, scale) + 3, top = UnitsToDevice(40 * (cell / 9) + 2, scale) + 3;
    const int right = UnitsToDevice(40 * (cell % 9) + 42, scale) - 3;
    const int bottom = UnitsToDevice(40 * (cell / 9) + 42, scale) - 3;
    int best = 1 << 30;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int count = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const auto want = painted.At(x, y);
                    bool near = false;
                    for (int oy = -1; oy <= 1 && !near; ++oy)
                        for (int ox = -1; ox <= 1 && !near; ++ox)
                            near = Difference(rendered.At(x + dx + ox, y + dy + oy), want) <= 96;
                    count += !near;
                }
            best = std::min(best, count);
        }
    }
    return best;
}

// Compares a rendered board with the painted one. Outside the cells holding
// a digit every pixel must match; inside them the glyphs may differ only by
// antialiasing and by how each renderer rounds the text's placement: about
// the same ink, in about the same place, of the same colour.
void ExpectSameBoard(const Image& rendered, const Image& painted, const BoardPicture& board, const std::string& what)
{
    ASSERT_EQ(rendered.width, painted.width) << what;
    ASSERT_EQ(rendered.height, painted.height) << what;
    const int size = painted.width;
    const double scale = size / BoardUnits;
    std::vector<int> cellOf(size_t(size) * size_t(size), -1);
    for (int cell = 0; cell < 81; ++cell) {
        if (board.digits[cell] == 0)
            continue;
        const int left = UnitsToDevice(40 * (cell % 9) + 2, scale), top = UnitsToDevice(40 * (cell / 9) + 2, scale);
        const int right = UnitsToDevice(40 * (cell % 9) + 42, scale);
        const int bottom = UnitsToDevice(40 * (cell / 9) + 42, scale);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                cellOf[size_t(y) * size_t(size) + size_t(x)] = cell;
    }
    struct Ink {
        double mass = 0, x = 0, y = 0;
        int strong = 0; // pixels at least half dark
    };
    std::vector<std::array<Ink, 2>> ink(81);
    int mismatchesElsewhere = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto a = rendered.At(x, y), b = painted.At(x, y);
            const int cell = cellOf[size_t(y) * size_t(size) + size_t(x)];
            if (cell < 0) {
                mismatchesElsewhere += Difference(a, b) > 2;
                continue;
            }
            const int background = board.kinds[size_t(cell)] == CellKind::Given ? 230 : 255;
            for (int k = 0; k < 2; ++k) {
                const int dark = Darkness(k == 0 ? a : b, background);
                Ink& i = ink[size_t(cell)][size_t(k)];
                i.mass += dark, i.x += double(dark) * x, i.y += double(dark) * y;
                i.strong += dark * 2 >= background;
            }
        }
    }
    EXPECT_EQ(mismatchesElsewhere, 0) << what << ": pixels differ outside the digits";
    for (int cell = 0; cell < 81; ++cell) {
        if (board.digits[cell] == 0)
            continue;
        const Ink& got = ink[size_t(cell)][0];
        const Ink& want = ink[size_t(cell)][1];
        ASSERT_GT(want.mass, 0) << what << ": cell " << cell;
        ASSERT_GT(got.mass, 0) << what << ": no digit in cell " << cell;
        EXPECT_NEAR(got.mass / want.mass, 1.0, 0.05) << what << ": cell " << cell;
        EXPECT_NEAR(got.x / got.mass, want.x / want.mass, 2.0) << what << ": cell " << cell;
        EXPECT_NEAR(got.y / got.mass, want.y / want.mass, 2.0) << what << ": cell " << cell;
        // Another digit in its place misses 5% of the painted glyph's dark
        // pixels or more, the same digit 1% at most.
        const int mismatches = GlyphMismatches(rendered, painted, cell, scale);
        EXPECT_LT(mismatches, want.strong / 40) << what << ": cell " << cell;
    }
}

class BookletRender : public ::testing::Test {
protected:
    void SetUp() override { LoadBoardFont(); }

    // Page `page` of the booklet at the place of `slot`, rendered and painted.
    void ExpectPageShowsBoard(const std::string& pdf, int page, Paper paper, int perPage, int slot,
                              const BoardPicture& board, const std::string& what)
    {
        const BoardPlace place = PlaceBoard(paper, perPage, slot);
        const Image rendered = RenderedSquare(pdf, page, place);
        ASSERT_EQ(rendered.width, place.size) << what << ": pdftoppm gave no picture";
        ExpectSameBoard(rendered, PaintedSquare(board, place.size), board, what);
    }
};

TEST_F(BookletRender, PagesShowThePaintersBoardsOfGivensAndSolutions)
{
    const std::vector<BookletPuzzle> puzzles = SamplePuzzles(7);
    const Booklet booklet = MakeBooklet(puzzles, {6, Paper::A4, true});
    ASSERT_TRUE(booklet.error.empty()) << booklet.error;
    EXPECT_EQ(booklet.pages, 3); // six puzzles, then one, then the seven solutions
    TempFile file;
    ASSERT_EQ(WriteTemporary(file, booklet.pdf), "");
    ExpectPageShowsBoard(file.path(), 1, Paper::A4, 6, 0, PuzzleBoard(puzzles[0].record), "first puzzle");
    ExpectPageShowsBoard(file.path(), 1, Paper::A4, 6, 5, PuzzleBoard(puzzles[5].record), "sixth puzzle");
    ExpectPageShowsBoard(file.path(), 2, Paper::A4, 6, 0, PuzzleBoard(puzzles[6].record), "seventh puzzle");
    ExpectPageShowsBoard(file.path(), 3, Paper::A4, SolutionsPerPage, 6, SolutionBoard(puzzles[6].record),
                         "seventh solution");
}

TEST_F(BookletRender, LargerBoardsOnLetterPaper)
{
    const std::vector<BookletPuzzle> puzzles = SamplePuzzles(2);
    const Booklet booklet = MakeBooklet(puzzles, {2, Paper::Letter, false});
    ASSERT_TRUE(booklet.error.empty()) << booklet.error;
    EXPECT_EQ(booklet.pages, 1);
    TempFile file;
    ASSERT_EQ(WriteTemporary(file, booklet.pdf), "");
    ExpectPageShowsBoard(file.path(), 1, Paper::Letter, 2, 1, PuzzleBoard(puzzles[1].record), "second puzzle");
}

// The printed board holds the givens only: no entries, no highlight; the
// solution shows every digit, the givens still told apart.
TEST(BookletBoards, GivensOnlyAndFullSolutions)
{
    const PuzzleRecord record = puzzle_test::SampleRecord(30, 8, 2);
    const BoardPicture puzzle = PuzzleBoard(record);
    const BoardPicture solution = SolutionBoard(record);
    EXPECT_EQ(puzzle.selected, -1);
    EXPECT_EQ(solution.selected, -1);
    for (int cell = 0; cell < 81; ++cell) {
        const bool given = record.Givens[cell] != 0;
        EXPECT_EQ(puzzle.digits[cell], record.Givens[cell]) << cell;
        EXPECT_EQ(puzzle.kinds[cell], given ? CellKind::Given : CellKind::Open) << cell;
        EXPECT_EQ(solution.digits[cell], record.Solution[cell]) << cell;
        EXPECT_EQ(solution.kinds[cell], given ? CellKind::Given : CellKind::Revealed) << cell;
        EXPECT_FALSE(puzzle.wrong[cell] || solution.wrong[cell]) << cell;
    }
}

} // namespace
