// SPDX-License-Identifier: GPL-3.0-or-later
// The selected cell in words (the board's description for screen readers),
// and its renewal by every action that redraws the board.
#include "board/board.h"
#include "tests/support/play_fixture.h"

namespace {

using CellDescription = PlayTest;

TEST_F(CellDescription, TellsPlaceDigitOwnerAndMark)
{
    const struct {
        int cell;
        int digit;
        int64_t state;
        int wrong;
        const char* text;
    } cases[] = {
        {1, 0, Open, 0, "Row 1, column 1: empty"},
        {81, 0, Revealed, 0, "Row 9, column 9: empty"},
        {2, 5, Given, 0, "Row 1, column 2: 5, given"},
        {10, 7, Open, 0, "Row 2, column 1: 7, entry"},
        {30, 3, Revealed, 0, "Row 4, column 3: 3, revealed"},
        {44, 9, Open, 1, "Row 5, column 8: 9, entry, marked wrong"},
        {72, 4, Revealed, 1, "Row 8, column 9: 4, revealed, marked wrong"},
        {73, 0, Open, 1, "Row 9, column 1: empty, marked wrong"},
    };
    for (const auto& c : cases) {
        ResetFake();
        SelectedCell = c.cell;
        PlayerGrid[c.cell] = c.digit;
        CellState[c.cell] = c.state;
        WrongMarks[c.cell] = c.wrong;
        EXPECT_EQ(std::string_view(DescribeSelectedCell()), c.text) << "cell " << c.cell;
    }
}

// What a screen reader hears after each step of play: the description that
// the board was last given, renewed by every redraw.
TEST_F(CellDescription, EveryActionThatRedrawsRenewsIt)
{
    LoadPuzzle();
    const int open = OpenCell();
    const int row = (open - 1) / 9 + 1, column = (open - 1) % 9 + 1;
    const std::string place = "Row " + std::to_string(row) + ", column " + std::to_string(column) + ": ";
    SelectedCell = open;
    DrawBoard();
    EXPECT_EQ(Fake().boardDescription, place + "empty");

    Type('0' + WrongDigit(open));
    EXPECT_EQ(Fake().boardDescription, place + std::to_string(WrongDigit(open)) + ", entry");

    EXPECT_EQ(CheckEntries(), 1);
    EXPECT_EQ(Fake().boardDescription, place + std::to_string(WrongDigit(open)) + ", entry, marked wrong");

    GiveHint(); // the selected cell is wrong: the hint puts its solution there
    EXPECT_EQ(Fake().boardDescription, place + std::to_string(Solution(open)) + ", revealed");

    Press(KeyRight);
    Press(KeyDown);
    const int moved = int(SelectedCell);
    EXPECT_NE(moved, open);
    EXPECT_EQ(Fake().boardDescription, std::string_view(DescribeSelectedCell()));
    EXPECT_EQ(Fake().boardDescription.rfind("Row " + std::to_string((moved - 1) / 9 + 1), 0), 0u);

    ShowSolution(); // every cell holds its digit now
    EXPECT_EQ(Fake().boardDescription, std::string_view(DescribeSelectedCell()));
    EXPECT_EQ(Fake().boardDescription.find("empty"), std::string::npos);
    EXPECT_EQ(Fake().descriptionChanges, Fake().repaints);
}

} // namespace
