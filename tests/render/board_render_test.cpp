// SPDX-License-Identifier: GPL-3.0-or-later
// The board drawn into the fake canvas's cairo picture, read back pixel by pixel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "board/board.h"
#include "tests/support/fake_gui.h"

namespace {

// An RGB colour with channels 0 to 255, compared whole by the defaulted ==, so an antialiased edge
// pixel never equals a named colour and only solid fill or ink counts as a match.
struct Colour {
    int red, green, blue;
    bool operator==(const Colour&) const = default;
};

// Formats a colour for failure messages, such as "(255, 200, 200)"; 32 bytes hold three channels
// of up to three digits with their separators.
std::string Describe(Colour c)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", c.red, c.green, c.blue);
    return text;
}

// The colours the board is expected to paint; every check compares pixels against these exactly,
// so any change to the painter's palette must be repeated here.
constexpr Colour White{255, 255, 255};
constexpr Colour Black{0, 0, 0};
constexpr Colour SelectedBlue{180, 220, 255};
constexpr Colour WrongRed{255, 200, 200};
constexpr Colour GivenGrey{230, 230, 230};
constexpr Colour PeerBlue{235, 242, 250};
constexpr Colour LineGrey{160, 160, 160};
constexpr Colour RevealedGreen{32, 128, 32};
constexpr Colour EnteredBlue{0, 80, 192};

// Reads one pixel of the fake canvas's picture in pixel coordinates, with no bounds check, so x
// and y must lie inside the surface.
Colour Pixel(int x, int y)
{
    cairo_surface_t* picture = Fake().picture;
    // Flushing first makes pending cairo drawing reach the image memory before it is read.
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    // Cairo's image formats keep each pixel as one native-endian 32-bit word, so reading it as
    // uint32_t and shifting gives red in bits 16 to 23 whatever the byte order.
    const uint32_t value = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    return {int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
}

// Top-left corner of cell c (1-81) in units.
int CellX(int cell) { return 40 * ((cell - 1) % 9) + 2; }
// Cells count from 1 row by row, 40 units each, after a 2-unit margin: cell 41 gives (40 % 9, 40 /
// 9) = (4, 4), so its corner is (162, 162), and cell 10 starts the second row at (2, 42).
int CellY(int cell) { return 40 * ((cell - 1) / 9) + 2; }

// A point inside the cell clear of lines and digit, at scale 1.
Colour CellBackground(int cell) { return Pixel(CellX(cell) + 5, CellY(cell) + 5); }

// Counts exact matches in the cell's inner 35 by 35 square, 3 units from each edge, so grid lines
// are left out; it uses unit coordinates, so it holds only at scale 1.
int CountInCell(int cell, Colour colour)
{
    int count = 0;
    for (int y = CellY(cell) + 3; y < CellY(cell) + 38; ++y)
        for (int x = CellX(cell) + 3; x < CellX(cell) + 38; ++x)
            count += Pixel(x, y) == colour;
    return count;
}

// Converts a 0-based row and column to the 1-based cell number: CellAt(4, 4) is 41, the centre
// cell.
int CellAt(int row, int col) { return row * 9 + col + 1; }

class BoardRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from the fake's reset state, and the font is loaded so that digits have
        // glyphs to draw.
        ResetFake();
        LoadBoardFont();
    }
};

// A selection and a cleared wrong mark with no puzzle loaded must leave every cell white; one
// DrawBoard gives one repaint, and the default picture gives scale 1.
TEST_F(BoardRender, EmptyGridBeforeAnyPuzzleHasNoHighlight)
{
    SelectedCell = 1;
    WrongMarks[1] = 0;
    DrawBoard();
    EXPECT_EQ(Fake().repaints, 1);
    EXPECT_DOUBLE_EQ(BoardScale, 1.0);
    for (int cell = 1; cell <= 81; ++cell)
        EXPECT_EQ(CellBackground(cell), White) << "cell " << cell;
    // Thin lines where they lie between cells of a box, nothing beside them.
    for (int p : {42, 82, 162, 202, 282, 322}) {
        // The positions 2 + 40k for k = 1, 2, 4, 5, 7, 8 are the one-pixel lines inside boxes; 122
        // and 242 are left out because they are box lines. The white neighbours show that each
        // line is one pixel wide.
        EXPECT_EQ(Pixel(p, 20), LineGrey) << p;
        EXPECT_EQ(Pixel(20, p), LineGrey) << p;
        EXPECT_EQ(Pixel(p + 1, 20), White) << p;
        EXPECT_EQ(Pixel(20, p - 1), White) << p;
    }
}

// At scale 1 the frame and box lines are 3 pixels wide, starting at 1, 121, 241 and 361, while
// pixel 0 along both edges stays white.
TEST_F(BoardRender, BoxLinesAndFrameLeaveColumnAndRowZeroWhite)
{
    DrawBoard();
    for (int i = 0; i < 364; ++i) {
        ASSERT_EQ(Pixel(0, i), White) << "column 0, y " << i;
        ASSERT_EQ(Pixel(i, 0), White) << "row 0, x " << i;
    }
    for (int start : {1, 121, 241, 361}) {
        for (int p = start; p < start + 3; ++p) {
            // Samples each thick line near both ends and in the middle, including pixel 363, the
            // frame's far edge.
            for (int along : {1, 20, 200, 363}) {
                EXPECT_EQ(Pixel(p, along), Black) << p << ", " << along;
                EXPECT_EQ(Pixel(along, p), Black) << along << ", " << p;
            }
        }
    }
    // The box lines are drawn over the thin lines where they cross.
    EXPECT_EQ(Pixel(42, 122), Black);
    // (42, 122) and (122, 42) lie on both a thin line and a box line, so black there shows that
    // the box lines are painted last.
    EXPECT_EQ(Pixel(122, 42), Black);
    // (4, 4) lies just inside the frame and (120, 20) just before the box line at 121, so the
    // thick lines are no wider than 3 pixels.
    EXPECT_EQ(Pixel(4, 4), White);
    EXPECT_EQ(Pixel(120, 20), White);
}

// Each rule against the ones below it: a cell that matches several rules
// takes the colour of the first.
struct BackgroundCase {
    const char* name;
    // The value given to PuzzleLoaded for this case.
    int loaded;
    int selected;
    // The cell whose background is checked; only this cell's wrong mark and state are set.
    int cell;
    int wrong;
    // A CellState value: Given, Open or Revealed.
    int64_t state;
    Colour expected;
};

TEST_F(BoardRender, BackgroundRulesApplyInTheirOrder)
{
    // Cell 41 is row 4, column 4, in the middle box, so its peers are row 4, column 4 and the
    // cells of rows 3 to 5 and columns 3 to 5.
    const int selected = CellAt(4, 4);
    const std::vector<BackgroundCase> cases = {
        {"selected beats wrong and given", 1, selected, selected, 1, Given, SelectedBlue},
        {"selected open cell", 1, selected, selected, 0, Open, SelectedBlue},
        {"wrong beats given in the selected row", 1, selected, CellAt(4, 0), 1, Given, WrongRed},
        {"wrong far from the selection", 1, selected, CellAt(0, 0), 1, Open, WrongRed},
        {"given beats the selected column", 1, selected, CellAt(8, 4), 0, Given, GivenGrey},
        {"given far from the selection", 1, selected, CellAt(0, 8), 0, Given, GivenGrey},
        {"same row", 1, selected, CellAt(4, 8), 0, Revealed, PeerBlue},
        {"same column", 1, selected, CellAt(0, 4), 0, Open, PeerBlue},
        {"same box", 1, selected, CellAt(3, 5), 0, Open, PeerBlue},
        {"other box, row and column", 1, selected, CellAt(2, 2), 0, Open, White},
        {"no selection before a puzzle is loaded", 0, selected, selected, 0, Open, White},
        {"no row highlight before a puzzle is loaded", 0, selected, CellAt(4, 0), 0, Open, White},
        {"wrong mark shows before a puzzle is loaded", 0, selected, selected, 1, Open, WrongRed},
    };
    // ResetFake runs for every case, so each case starts from the fake's reset state and sets only
    // its own globals.
    for (const BackgroundCase& c : cases) {
        ResetFake();
        PuzzleLoaded = c.loaded;
        SelectedCell = c.selected;
        WrongMarks[c.cell] = c.wrong;
        CellState[c.cell] = c.state;
        DrawBoard();
        const Colour got = CellBackground(c.cell);
        EXPECT_EQ(got, c.expected) << c.name << ": got " << Describe(got);
    }
}

// The selection colour hides the red mark while the cell is selected; once the selection moves to
// cell 11, cell 10 is red again. Both draws count as repaints.
TEST_F(BoardRender, MovingTheSelectionOffAWrongCellShowsItRedAgain)
{
    PuzzleLoaded = 1;
    WrongMarks[10] = 1;
    SelectedCell = 10;
    DrawBoard();
    EXPECT_EQ(CellBackground(10), SelectedBlue);
    SelectedCell = 11;
    DrawBoard();
    EXPECT_EQ(CellBackground(10), WrongRed);
    EXPECT_EQ(Fake().repaints, 2);
}

struct DigitCase {
    const char* name;
    int64_t state;
    int wrong;
    // When false, cell 9 (row 0, column 8) is selected; it shares no row, column or box with cell
    // 56, so the checked cell's background comes only from its state and mark.
    bool selected;
    Colour background;
    Colour digit;
};

TEST_F(BoardRender, DigitColourFollowsTheCellState)
{
    const std::vector<DigitCase> cases = {
        {"given", Given, 0, false, GivenGrey, Black},
        {"selected given", Given, 0, true, SelectedBlue, Black},
        {"revealed", Revealed, 0, false, White, RevealedGreen},
        {"revealed marked wrong", Revealed, 1, false, WrongRed, RevealedGreen},
        {"typed", Open, 0, false, White, EnteredBlue},
        {"typed and selected", Open, 0, true, SelectedBlue, EnteredBlue},
    };
    // Exactly one of the three digit colours may appear in the cell: more than 10 exact pixels of
    // the expected one, none of the other two.
    const std::vector<Colour> digitColours = {Black, RevealedGreen, EnteredBlue};
    // CellAt(6, 1) is cell 56.
    const int cell = CellAt(6, 1);
    for (const DigitCase& c : cases) {
        ResetFake();
        PuzzleLoaded = 1;
        SelectedCell = c.selected ? cell : CellAt(0, 8);
        // The digit 8 is drawn in every case, so only the colour changes between cases.
        PlayerGrid[cell] = 8;
        CellState[cell] = c.state;
        WrongMarks[cell] = c.wrong;
        DrawBoard();
        EXPECT_EQ(CellBackground(cell), c.background) << c.name;
        for (Colour colour : digitColours) {
            const int count = CountInCell(cell, colour);
            if (colour == c.digit)
                EXPECT_GT(count, 10) << c.name << ": no pixels of " << Describe(colour);
            else
                EXPECT_EQ(count, 0) << c.name << ": pixels of " << Describe(colour);
        }
    }
}

TEST_F(BoardRender, EmptyCellsHaveNoDigit)
{
    PuzzleLoaded = 1;
    SelectedCell = 81;
    // No PlayerGrid digit is set, so no cell should hold any pixel of the three digit colours.
    CellState[5] = Given; // a given with no digit shows only its background
    DrawBoard();
    for (int cell = 1; cell <= 81; ++cell)
        for (Colour colour : {Black, RevealedGreen, EnteredBlue})
            ASSERT_EQ(CountInCell(cell, colour), 0) << "cell " << cell;
}

// The ink of a digit sits around the centre of its cell; logical and ink
// extents differ by a few pixels, hence the tolerance.
void ExpectDigitCentred(int cell, double scale, Colour colour)
{
    // Unit coordinates are scaled and then truncated to pixels. For cell 41 at scale 2 this gives
    // left = 324 and size = 80, and the centre checked is 364.
    const int left = int(CellX(cell) * scale), top = int(CellY(cell) * scale);
    const int size = int(40 * scale);
    // The minimums start far above any pixel and the maximums at -1, so maxX below 0 afterwards
    // means that no ink was found.
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    // The scan keeps 2 pixels clear at the near edges and 1 at the far edges, so grid lines are
    // not taken for ink.
    for (int y = top + 2; y < top + size - 1; ++y) {
        for (int x = left + 2; x < left + size - 1; ++x) {
            if (Pixel(x, y) == colour) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    // ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_GE(maxX, 0) << "no digit in cell " << cell;
    const double centreX = left + 20 * scale, centreY = top + 20 * scale;
    // The vertical tolerance is wider because a glyph's ink sits off its logical box more up and
    // down than sideways.
    EXPECT_NEAR((minX + maxX) / 2.0, centreX, 4.0) << "cell " << cell;
    EXPECT_NEAR((minY + maxY) / 2.0, centreY, 6.0) << "cell " << cell;
}

TEST_F(BoardRender, DigitsAreCentredInTheirCells)
{
    PuzzleLoaded = 1;
    SelectedCell = 81;
    // These are cells 1, 41 and 73: the top-left corner, the centre and the bottom-left corner,
    // one in each of three boxes.
    for (int cell : {1, 41, 73}) {
        PlayerGrid[cell] = 4;
        CellState[cell] = Open;
    }
    DrawBoard();
    for (int cell : {1, 41, 73})
        ExpectDigitCentred(cell, 1.0, EnteredBlue);
}

TEST_F(BoardRender, DoubleSizePictureScalesTheGridButNotTheText)
{
    // A 728-pixel picture is twice the 364-unit board, so BoardScale becomes 2.
    SetFakePictureSize(728, 728);
    PuzzleLoaded = 1;
    SelectedCell = 41;
    PlayerGrid[41] = 5;
    PlayerGrid[81] = 5;
    CellState[81] = Given;
    DrawBoard();
    EXPECT_DOUBLE_EQ(BoardScale, 2.0);
    // Unit 0 maps to pixels 0 and 1, which stay white; the frame's units 1 to 4 cover pixels 2 to
    // 7, and pixel 8 is white again.
    EXPECT_EQ(Pixel(1, 300), White);
    EXPECT_EQ(Pixel(300, 1), White);
    for (int p : {2, 7, 722, 727}) {
        EXPECT_EQ(Pixel(p, 300), Black) << p;
        EXPECT_EQ(Pixel(300, p), Black) << p;
    }
    EXPECT_EQ(Pixel(8, 300), White);
    // The thin line at unit 42 becomes pixels 84 and 85 at scale 2.
    EXPECT_EQ(Pixel(84, 30), LineGrey);
    EXPECT_EQ(Pixel(85, 30), LineGrey);
    EXPECT_EQ(Pixel(86, 30), White);
    // A point 5 units into the selected cell 41, scaled to pixels.
    EXPECT_EQ(Pixel(CellX(41) * 2 + 10, CellY(41) * 2 + 10), SelectedBlue);
    ExpectDigitCentred(41, 2.0, EnteredBlue);
    ExpectDigitCentred(81, 2.0, Black);
    // The glyphs keep their size: the digit's ink is no taller than at scale 1.
    int rows = 0;
    // Counts the rows of cell 41's 80-pixel square that hold any entered-digit ink. Between 9 and
    // 29 rows means the glyph did not double with the grid.
    for (int y = CellY(41) * 2; y < CellY(41) * 2 + 80; ++y) {
        bool ink = false;
        for (int x = CellX(41) * 2; x < CellX(41) * 2 + 80; ++x)
            ink = ink || Pixel(x, y) == EnteredBlue;
        rows += ink;
    }
    EXPECT_GT(rows, 8);
    EXPECT_LT(rows, 30);
}

// Rows of a cell (at this scale) that hold ink of the colour.
int InkRows(int cell, double scale, Colour colour)
{
    // Scales and truncates the cell's corner and side as ExpectDigitCentred does.
    const int left = int(CellX(cell) * scale), top = int(CellY(cell) * scale), size = int(40 * scale);
    int rows = 0;
    for (int y = top; y < top + size; ++y) {
        bool ink = false;
        // The scan of a row stops at its first matching pixel, since one is enough to count the
        // row.
        for (int x = left; x < left + size && !ink; ++x)
            ink = Pixel(x, y) == colour;
        rows += ink;
    }
    return rows;
}

// On a screen scaled by 2 the picture is 728 pixels for the same 364-unit
// canvas: the grid doubles as for any 728 picture, and the text, still 16
// points, has twice the pixels per point, as the rest of the window's text.
TEST_F(BoardRender, ScreenScaledByTwoDrawsTheTextAtTwiceTheResolution)
{
    PuzzleLoaded = 1;
    SelectedCell = 41;
    PlayerGrid[41] = 5;
    DrawBoard();
    // The ink height at scale 1 is the reference for the scaled draw.
    const int rowsAtOne = InkRows(41, 1.0, EnteredBlue);

    SetFakePictureSize(728, 728);
    // With a device scale of 2 the text is drawn at twice the pixels per point, unlike the case
    // with deviceScale left alone, where the ink stays the same height.
    Fake().deviceScale = 2;
    DrawBoard();
    EXPECT_DOUBLE_EQ(BoardScale, 2.0);
    EXPECT_EQ(Pixel(84, 30), LineGrey);
    EXPECT_EQ(Pixel(86, 30), White);
    ExpectDigitCentred(41, 2.0, EnteredBlue);
    const int rowsAtTwo = InkRows(41, 2.0, EnteredBlue);
    // Doubling within 2 rows either way allows for rounding at the glyph's top and bottom edges.
    EXPECT_GE(rowsAtTwo, 2 * rowsAtOne - 2) << rowsAtOne << " rows at scale 1";
    EXPECT_LE(rowsAtTwo, 2 * rowsAtOne + 2) << rowsAtOne << " rows at scale 1";
}

// Every cell painted red: at any width, no pixel of the grid stays white.
TEST_F(BoardRender, CellsTileWithoutGapsAtAnyScale)
{
    // 500 gives a scale that is not a whole number, where rounding cell edges to pixels could
    // leave a column or row unpainted.
    for (int width : {364, 728, 500}) {
        SetFakePictureSize(width, width);
        for (int cell = 1; cell <= 81; ++cell)
            WrongMarks[cell] = 1;
        DrawBoard();
        // ToPixels uses the BoardScale that DrawBoard just set; at width 728 this scans pixels 4
        // to 723.
        const int last = ToPixels(362);
        for (int y = ToPixels(2); y < last; ++y) {
            for (int x = ToPixels(2); x < last; ++x) {
                const Colour c = Pixel(x, y);
                ASSERT_TRUE(c == WrongRed || c == LineGrey || c == Black)
                    << "width " << width << " at " << x << ", " << y << ": " << Describe(c);
            }
        }
    }
}

TEST_F(BoardRender, NothingIsDrawnWithoutAPicture)
{
    SetFakePictureSize(728, 728);
    // With no picture, DrawBoard must not repaint or change BoardScale. The scale is set to 1
    // first so that the 2.0 a 728 picture would give is caught.
    Fake().noPicture = true;
    PuzzleLoaded = 1;
    BoardScale = 1.0;
    DrawBoard();
    // The flag is cleared before Pixel reads Fake().picture.
    Fake().noPicture = false;
    EXPECT_EQ(Fake().repaints, 0);
    EXPECT_DOUBLE_EQ(BoardScale, 1.0);
    EXPECT_EQ(Pixel(2, 2), White); // the fresh picture was left untouched
}

// Cases: 1.5 × 3 = 4.5 rounds to 5, -4.5 rounds to -5, 0.5 × 5 = 2.5 rounds to 3, and 2.4 rounds
// down to 2.
TEST(ToPixels, RoundsHalvesAwayFromZero)
{
    struct Case {
        double scale, units;
        int pixels;
    };
    for (const Case& c : {Case{1.0, 2.5, 3}, Case{1.0, -2.5, -3}, Case{1.0, 2.4, 2}, Case{1.0, 42, 42},
                          Case{2.0, 121, 242}, Case{1.5, 3, 5}, Case{1.5, -3, -5}, Case{0.5, 5, 3}}) {
        BoardScale = c.scale;
        EXPECT_EQ(ToPixels(c.units), c.pixels) << c.scale << " x " << c.units;
    }
    // BoardScale is a global, so it is restored for later tests.
    BoardScale = 1.0;
}

} // namespace
