// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told after each action of play: the words of
// AnnounceOnBoard, once an action, and the board's cells and selection as the
// game tells them to the GUI layer.
#include "board/board.h"
#include "tests/support/play_fixture.h"

namespace {

using Announcement = PlayTest;
using Texts = std::vector<std::string>;

std::string Place(int cell, const char* row = "Row ")
{
    return row + std::to_string((cell - 1) / 9 + 1) + ", column " + std::to_string((cell - 1) % 9 + 1);
}

TEST_F(Announcement, EachEditOfTheSelectedCellIsSaidOnce)
{
    LoadPuzzle();
    const int open = OpenCell(), given = GivenCell();
    const std::string clue = std::to_string(PlayerGrid[given]);
    const struct {
        const char* name;
        int cell;
        int before; // digit in the cell before the action
        void (*act)();
        Texts said;
        int after; // digit in the cell afterwards
    } cases[] = {
        {"digit", open, 0, [] { Type('7'); }, {Place(open) + ": 7, entry"}, 7},
        {"other digit", open, 7, [] { Type('3'); }, {Place(open) + ": 3, entry"}, 3},
        {"BackSpace", open, 7, [] { Press(KeyBackSpace); }, {Place(open) + ": empty"}, 0},
        {"Delete on an empty cell", open, 0, [] { Press(KeyDelete); }, {Place(open) + ": empty"}, 0},
        {"digit on a clue", given, -1, [] { Type('1'); }, {Place(given) + ": " + clue + ", clue, cannot be changed"}, -1},
        {"Delete on a clue", given, -1, [] { Press(KeyDelete); }, {Place(given) + ": " + clue + ", clue, cannot be changed"}, -1},
        {"move", open, 0, [] { Press(KeyRight); }, {}, 0},
        {"letter", open, 0, [] { Type('a'); }, {}, 0},
    };
    for (const auto& c : cases) {
        SelectedCell = c.cell;
        if (c.before >= 0)
            PlayerGrid[c.cell] = c.before;
        const int64_t kept = PlayerGrid[c.cell];
        Fake().announced.clear();
        c.act();
        EXPECT_EQ(Fake().announced, c.said) << c.name;
        EXPECT_EQ(PlayerGrid[c.cell], c.after >= 0 ? c.after : kept) << c.name;
    }
}

TEST_F(Announcement, NothingIsSaidBeforeAPuzzleIsLoaded)
{
    Type('5');
    Press(KeyBackSpace);
    Send(CanvasFocusIn, 0, 0, 0);
    EXPECT_TRUE(Fake().announced.empty());
}

TEST_F(Announcement, TheBoardTellsItsCellsAndFollowsTheSelection)
{
    LoadPuzzle();
    const int open = OpenCell();
    SelectedCell = open;
    Type('4');
    for (int cell = 1; cell <= 81; ++cell)
        EXPECT_EQ(Fake().cellNames[cell], std::string_view(DescribeCell(cell))) << cell;
    EXPECT_EQ(Fake().cellNames[open], Place(open) + ": 4, entry");
    EXPECT_EQ(Fake().selectedCell, open);
    Press(KeyDown);
    EXPECT_EQ(Fake().selectedCell, open + 9 > 81 ? open + 9 - 81 : open + 9);
}

TEST_F(Announcement, AHintInPlaceIsSaidAndOneElsewhereIsHeardAsTheMove)
{
    LoadPuzzle();
    const int open = OpenCell();
    SelectedCell = open;
    PlayerGrid[open] = WrongDigit(open);
    GiveHint();
    EXPECT_EQ(Fake().announced, Texts{Place(open) + ": " + std::to_string(Solution(open)) + ", revealed"});

    Fake().announced.clear();
    SelectedCell = GivenCell(); // a clue needs no hint: one goes elsewhere
    GiveHint();
    EXPECT_NE(SelectedCell, GivenCell());
    EXPECT_EQ(Fake().selectedCell, SelectedCell);
    EXPECT_TRUE(Fake().announced.empty());
}

TEST_F(Announcement, ShowSolutionIsSaid)
{
    LoadPuzzle();
    ShowSolution();
    // Where the focus is, which Show solution does not move.
    EXPECT_EQ(Fake().announcedAtFocus, Texts{"Solution shown"});
    EXPECT_TRUE(Fake().announced.empty());
}

// After Check the marked cells are told whenever the board takes the focus
// (first when Check's message closes), until the grid changes.
TEST_F(Announcement, CheckMarksAreToldOnEachReturnOfTheFocusUntilTheNextChange)
{
    const struct {
        const char* name;
        void (*change)();
    } changes[] = {
        {"digit", [] { Type('0' + Solution(int(SelectedCell))); }},
        {"clear", [] { Press(KeyBackSpace); }},
        {"hint", [] { GiveHint(); }},
        {"Show solution", [] { ShowSolution(); }},
    };
    for (const auto& c : changes) {
        ResetFake();
        LoadPuzzle();
        const int first = OpenCell(0), second = OpenCell(40);
        PlayerGrid[first] = WrongDigit(first);
        PlayerGrid[second] = WrongDigit(second);
        SelectedCell = OpenCell(5);
        ASSERT_EQ(CheckEntries(), 2);
        const std::string report = "Marked wrong: " + Place(first, "row ") + "; " + Place(second, "row ");
        Send(CanvasFocusIn, 0, 0, 0);
        Send(CanvasFocusIn, 0, 0, 0);
        EXPECT_EQ(Fake().announced, (Texts{report, report})) << c.name;

        Press(KeyRight); // a move changes nothing
        Fake().announced.clear();
        Send(CanvasFocusIn, 0, 0, 0);
        EXPECT_EQ(Fake().announced, Texts{report}) << c.name;

        SelectedCell = OpenCell(5);
        c.change();
        Fake().announced.clear();
        Send(CanvasFocusIn, 0, 0, 0);
        EXPECT_TRUE(Fake().announced.empty()) << c.name;
    }
}

TEST_F(Announcement, ACheckWithoutMistakesTellsNothingMore)
{
    LoadPuzzle();
    const int open = OpenCell();
    PlayerGrid[open] = Solution(open);
    ASSERT_EQ(CheckEntries(), 0);
    Send(CanvasFocusIn, 0, 0, 0);
    EXPECT_TRUE(Fake().announced.empty());
    EXPECT_EQ(std::string_view(DescribeWrongMarks()), "");
}

// The screen's scale changed: the game draws the board anew.
TEST_F(Announcement, ARescaledCanvasIsDrawnAgainQuietly)
{
    LoadPuzzle();
    Send(CanvasRescaled, 0, 0, 0);
    EXPECT_EQ(Fake().repaints, 1);
    EXPECT_TRUE(Fake().announced.empty());
}

} // namespace
