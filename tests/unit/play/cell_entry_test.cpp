// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/play_fixture.h"

namespace {

using CellEntry = PlayTest;

// Clicks are turned into board positions: the click position divided by the scale, minus the
// 2-unit margin, rounded half to even, must lie in 0..359, and each 40-unit step is one cell. For
// example, (200, 122) at scale 1 gives 198 and 120, so column index 4 and row index 3, and 3 * 9 +
// 4 + 1 = 32.
TEST_F(CellEntry, ClicksSelectTheCellUnderThePointer)
{
    const struct {
        double scale, x, y;
        // Nine cells of 40 units make the 360 units that a position must fall in once the margin
        // is taken off.
        int cell; // 0: nothing happens
    } cases[] = {
        {1.0, 2, 2, 1},
        {1.0, 361, 361, 81},
        {1.0, 42, 2, 2},
        {1.0, 1, 100, 0},
        {1.0, 362, 100, 0},
        {1.0, 100, 1, 0},
        {1.0, 100, 362, 0},
        {1.0, 1.5, 100, 19},   // -0.5 rounds to 0: inside
        {1.0, 0.5, 100, 0},    // -1.5 rounds to -2
        {1.0, 41.5, 2, 2},     // 39.5 rounds to 40
        {1.0, 40.5, 2, 1},     // 38.5 rounds to 38
        {1.0, 361.5, 2, 0},    // 359.5 rounds to 360
        {1.0, 200, 122, 32},   // row 3, column 4
        {2.0, 4, 4, 1},
        {2.0, 3, 4, 1},        // -0.5 rounds to 0
        {2.0, 83, 4, 2},       // 39.5 rounds to 40
        {2.0, 85, 4, 2},       // 40.5 rounds to 40
        {2.0, 722, 722, 81},
        {2.0, 723, 722, 0},    // 359.5 rounds to 360
        {2.0, 2, 100, 0},
    };
    // Each case starts from a fresh fake and cell 41. No expected hit is 41, so an ignored click
    // shows as an unchanged selection with no repaint.
    for (const auto& c : cases) {
        ResetFake();
        // At scale 2 the fake picture is 728 units on a side, so that positions up to 723 can be
        // tested.
        if (c.scale != 1.0)
            SetFakePictureSize(int(364 * c.scale), int(364 * c.scale));
        BoardScale = c.scale;
        SelectedCell = 41;
        Click(c.x, c.y);
        const auto where = ::testing::Message() << "scale " << c.scale << " at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(SelectedCell, c.cell ? c.cell : 41) << where;
        // Every hit moves the selection away from 41, so every hit must repaint exactly once.
        EXPECT_EQ(Fake().repaints, c.cell ? 1 : 0) << where;
    }
}

// Arrows wrap inside the same row or column. Up from 1 goes to 73, Left from 1 to 9, Down from 81
// to 81 + 9 - 81 = 9, and Right from 81 back to the row's start at 73. Keypad arrows are not
// answered.
TEST_F(CellEntry, ArrowsMoveAndWrapWithinTheLine)
{
    const struct {
        int from, key, to;
    } cases[] = {
        {1, KeyUp, 73},   {1, KeyLeft, 9},     {9, KeyRight, 1},   {81, KeyDown, 9},
        {1, KeyRight, 2}, {1, KeyDown, 10},    {41, KeyLeft, 40},  {41, KeyUp, 32},
        {73, KeyDown, 1}, {81, KeyRight, 73},
        // Keys the board does not answer to.
        {41, KeypadLeft, 41}, {41, KeypadUp, 41}, {41, KeypadRight, 41}, {41, KeypadDown, 41},
        {41, KeyOther, 41}, {41, KeypadDelete, 41},
    };
    for (const auto& c : cases) {
        ResetFake();
        SelectedCell = c.from;
        Press(c.key);
        EXPECT_EQ(SelectedCell, c.to) << c.from << " key " << c.key;
        // Each arrow case moves, so a repaint shows exactly where the key was answered.
        EXPECT_EQ(Fake().repaints, c.to != c.from ? 1 : 0) << c.from << " key " << c.key;
    }
}

// Selecting needs no puzzle. (82, 2) is 80 units past the margin, which is column index 2 and so
// cell 3; Down then gives 12.
TEST_F(CellEntry, SelectionWorksOnGivensAndBeforeAPuzzle)
{
    Click(82, 2); // no puzzle yet
    EXPECT_EQ(SelectedCell, 3);
    Press(KeyDown);
    EXPECT_EQ(SelectedCell, 12);
    LoadPuzzle();
    const int given = GivenCell();
    // Aims at the centre of the given cell: the 2-unit margin, its column or row index times 40,
    // and half a cell.
    Click(2 + ((given - 1) % 9) * 40 + 20, 2 + ((given - 1) / 9) * 40 + 20);
    EXPECT_EQ(SelectedCell, given);
}

// Only character events for '0'..'9' and space, and key-down Delete and BackSpace, change the
// cell; '0' and space clear it. The position 500, 500 lies outside the board, so typing does not
// depend on the pointer.
TEST_F(CellEntry, CharactersAndKeysWriteOrClear)
{
    const struct {
        const char* name;
        int type, key;
        int64_t result; // -1: the cell keeps its digit
    } cases[] = {
        {"1", CanvasCharacter, '1', 1},
        {"9", CanvasCharacter, '9', 9},
        {"5", CanvasCharacter, '5', 5},
        {"0", CanvasCharacter, '0', 0},
        {"space", CanvasCharacter, ' ', 0},
        {"Delete", CanvasKeyDown, KeyDelete, 0},
        {"BackSpace", CanvasKeyDown, KeyBackSpace, 0},
        {"letter a", CanvasCharacter, 'a', -1},
        {"letter Z", CanvasCharacter, 'Z', -1},
        {"punctuation", CanvasCharacter, '.', -1},
        {"full-width 5", CanvasCharacter, 0xFF15, -1},
        {"keypad Delete", CanvasKeyDown, KeypadDelete, -1},
        {"the digit key's own key down", CanvasKeyDown, KeyOther, -1},
        {"another sub-type", 0x10005, '5', -1},
        {"character 5 as a button event", CanvasButtonDown, '5', -1},
    };
    for (const auto& c : cases) {
        ResetFake();
        LoadPuzzle();
        const int cell = OpenCell(4);
        SelectedCell = cell;
        // The cell starts at 7, a digit no case writes, so each accepted write or clear is a
        // visible change and each ignored input leaves 7.
        PlayerGrid[cell] = 7;
        // Counts only the repaint caused by the event itself.
        Fake().repaints = 0;
        Send(c.type, 500, 500, c.key);
        EXPECT_EQ(PlayerGrid[cell], c.result < 0 ? 7 : c.result) << c.name;
        EXPECT_EQ(Fake().repaints, c.result < 0 ? 0 : 1) << c.name;
        EXPECT_EQ(SelectedCell, cell) << c.name;
        // Writing or clearing an open cell keeps it open.
        EXPECT_EQ(CellState[cell], Open) << c.name;
    }
}

// Neither an unloaded board nor a given cell takes any of the five inputs, and neither repaints.
TEST_F(CellEntry, GivensAndAnUnloadedBoardTakeNoDigits)
{
    const int inputs[][2] = {{CanvasCharacter, '5'}, {CanvasCharacter, '0'}, {CanvasCharacter, ' '},
                             {CanvasKeyDown, KeyDelete}, {CanvasKeyDown, KeyBackSpace}};
    // Before any puzzle.
    SelectedCell = 10;
    for (const auto& input : inputs)
        Send(input[0], 0, 0, input[1]);
    EXPECT_EQ(PlayerGrid[10], 0);
    EXPECT_EQ(Fake().repaints, 0);

    LoadPuzzle();
    const int given = GivenCell();
    const int64_t digit = PlayerGrid[given];
    SelectedCell = given;
    Fake().repaints = 0;
    for (const auto& input : inputs)
        Send(input[0], 0, 0, input[1]);
    EXPECT_EQ(PlayerGrid[given], digit);
    EXPECT_EQ(CellState[given], Given);
    EXPECT_EQ(Fake().repaints, 0);
}

TEST_F(CellEntry, AnyWriteClearsTheRedMark)
{
    LoadPuzzle();
    const int cell = OpenCell();
    PlayerGrid[cell] = WrongDigit(cell);
    WrongMarks[cell] = 1;
    // Writing the digit already in the cell still counts as a write and removes the red mark.
    Enter(cell, WrongDigit(cell)); // the same wrong digit again
    EXPECT_EQ(PlayerGrid[cell], WrongDigit(cell));
    EXPECT_EQ(WrongMarks[cell], 0);

    WrongMarks[cell] = 1;
    Press(KeyDelete);
    EXPECT_EQ(PlayerGrid[cell], 0);
    EXPECT_EQ(WrongMarks[cell], 0);
}

TEST_F(CellEntry, ARevealedCellStaysRevealedWhenOverwritten)
{
    LoadPuzzle();
    const int cell = OpenCell();
    // Once a cell is revealed, it stays revealed through an overwrite and a clear, and Show
    // solution puts its digit back.
    RevealCell(cell);
    Enter(cell, WrongDigit(cell));
    EXPECT_EQ(CellState[cell], Revealed);
    EXPECT_EQ(PlayerGrid[cell], WrongDigit(cell));
    Type(' ');
    EXPECT_EQ(CellState[cell], Revealed);
    EXPECT_EQ(PlayerGrid[cell], 0);
    ShowSolution();
    EXPECT_EQ(PlayerGrid[cell], Solution(cell));
}

TEST_F(CellEntry, DuplicatesInALineAreAccepted)
{
    LoadPuzzle();
    const int cell = OpenCell();
    // A digit that already stands in the cell's row: the row's given digits.
    const int row = (cell - 1) / 9;
    int duplicate = 0;
    for (int column = 0; column < 9 && !duplicate; ++column)
        duplicate = int(PlayerGrid[row * 9 + column + 1]);
    // Guards against a row with no given, where no duplicate could be found.
    ASSERT_NE(duplicate, 0);
    Enter(cell, duplicate);
    // Entry does not check the rows, columns or boxes.
    EXPECT_EQ(PlayerGrid[cell], duplicate);
}

} // namespace
