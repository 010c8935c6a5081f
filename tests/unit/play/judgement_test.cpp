// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/play_fixture.h"

namespace {

using Judgement = PlayTest;

// Empty cells are not wrong. Only the two wrong digits are marked and counted, and each Check
// repaints once.
TEST_F(Judgement, CheckMarksAndCountsOnlyWrongDigits)
{
    LoadPuzzle();
    const int wrongA = OpenCell(0), wrongB = OpenCell(7), right = OpenCell(3);
    PlayerGrid[wrongA] = WrongDigit(wrongA);
    PlayerGrid[wrongB] = WrongDigit(wrongB);
    PlayerGrid[right] = Solution(right);
    // Three more cells, OpenCell(1), (2) and (4), stay empty among the rest.

    EXPECT_EQ(CheckEntries(), 2);
    for (int cell = 1; cell <= 81; ++cell)
        EXPECT_EQ(WrongMarks[cell], cell == wrongA || cell == wrongB ? 1 : 0) << cell;
    EXPECT_EQ(Fake().repaints, 1);

    // Twice in a row: the same count, the marks stay.
    EXPECT_EQ(CheckEntries(), 2);
    EXPECT_EQ(WrongMarks[wrongA], 1);
    EXPECT_EQ(WrongMarks[wrongB], 1);
    EXPECT_EQ(Fake().repaints, 2);
    EXPECT_TRUE(Fake().messages.empty());
}

// Givens never count as wrong.
TEST_F(Judgement, CheckWithOnlyGivensFindsNothing)
{
    LoadPuzzle();
    EXPECT_EQ(CheckEntries(), 0);
    for (int cell = 1; cell <= 81; ++cell)
        EXPECT_EQ(WrongMarks[cell], 0) << cell;
}

// Show solution writes every solution digit but reveals only the cells it changed. The wrong and
// empty cells become Revealed, the right cell stays Open, and the given stays Given. It also
// clears all marks, repaints once and sets SolutionShown, while PuzzleSolved stays 0.
TEST_F(Judgement, ShowSolutionRevealsOnlyCellsThatDiffer)
{
    LoadPuzzle();
    const int wrong = OpenCell(0), right = OpenCell(1), empty = OpenCell(2);
    PlayerGrid[wrong] = WrongDigit(wrong);
    PlayerGrid[right] = Solution(right);
    ASSERT_EQ(CheckEntries(), 1);
    Fake().repaints = 0;

    ShowSolution();

    EXPECT_EQ(SolutionShown, 1);
    EXPECT_EQ(PuzzleSolved, 0);
    EXPECT_EQ(IsComplete(), 1);
    for (int cell = 1; cell <= 81; ++cell) {
        EXPECT_EQ(PlayerGrid[cell], Solution(cell)) << cell;
        EXPECT_EQ(WrongMarks[cell], 0) << cell;
    }
    EXPECT_EQ(CellState[wrong], Revealed);
    EXPECT_EQ(CellState[empty], Revealed);
    EXPECT_EQ(CellState[right], Open);
    EXPECT_EQ(CellState[GivenCell()], Given);
    EXPECT_EQ(Fake().repaints, 1);
    EXPECT_TRUE(Fake().messages.empty());
    EXPECT_TRUE(Fake().focused.empty());
}

// A revealed cell that is overwritten is judged like any other entry.
TEST_F(Judgement, AnOverwrittenRevealedCellIsCountedByCheck)
{
    LoadPuzzle();
    ShowSolution();
    const int cell = OpenCell(5);
    Enter(cell, WrongDigit(cell));
    EXPECT_EQ(CheckEntries(), 1);
    EXPECT_EQ(WrongMarks[cell], 1);
}

// RevealCell replaces the digit, sets the state and clears the mark, but does not repaint.
TEST_F(Judgement, RevealCellPutsTheSolutionDigitWithoutRedraw)
{
    LoadPuzzle();
    const int cell = OpenCell();
    PlayerGrid[cell] = WrongDigit(cell);
    WrongMarks[cell] = 1;
    RevealCell(cell);
    EXPECT_EQ(PlayerGrid[cell], Solution(cell));
    EXPECT_EQ(CellState[cell], Revealed);
    EXPECT_EQ(WrongMarks[cell], 0);
    EXPECT_EQ(Fake().repaints, 0);
}

TEST_F(Judgement, IsCompleteNeedsEveryCellRight)
{
    LoadPuzzle();
    EXPECT_EQ(IsComplete(), 0);
    FillSolution();
    EXPECT_EQ(IsComplete(), 1);
    // `d % 9 + 1` always gives a different digit (4 becomes 5, 9 becomes 1), so the grid is no
    // longer complete.
    PlayerGrid[81] = PlayerGrid[81] % 9 + 1;
    EXPECT_EQ(IsComplete(), 0);
}

// Entering the last right digit shows one information message and sets PuzzleSolved.
TEST_F(Judgement, TheLastRightDigitCongratulatesOnce)
{
    LoadPuzzle();
    FillSolution();
    const int last = OpenCell(10);
    PlayerGrid[last] = 0;

    Enter(last, Solution(last));
    ASSERT_EQ(Fake().messages.size(), 1u);
    EXPECT_EQ(Fake().messages[0].title, "Numorra");
    EXPECT_EQ(Fake().messages[0].text, "Congratulations, the puzzle is solved!");
    EXPECT_EQ(Fake().messages[0].kind, MessageInfo);
    EXPECT_EQ(PuzzleSolved, 1);

    // Clear it and type it again: nothing more.
    Type('0');
    Enter(last, Solution(last));
    // Once PuzzleSolved is set, completing the grid again adds no message.
    EXPECT_EQ(Congratulations(), 1u);
}

// After Show solution, completing the grid by hand never congratulates.
TEST_F(Judgement, NoCongratulationAfterShowSolution)
{
    LoadPuzzle();
    ShowSolution();
    const int cell = OpenCell();
    Type(' ');
    Enter(cell, Solution(cell));
    EXPECT_EQ(IsComplete(), 1);
    EXPECT_EQ(Congratulations(), 0u);
    EXPECT_EQ(PuzzleSolved, 0);
}

// A hint that fills the last cell raises no message. The next digit the player enters while the
// grid is complete does, even one equal to the digit already there.
TEST_F(Judgement, AHintThatCompletesTheGridWaitsForThePlayersNextDigit)
{
    LoadPuzzle();
    FillSolution();
    const int last = OpenCell(2);
    PlayerGrid[last] = 0;
    SelectedCell = last;
    GiveHint();
    EXPECT_EQ(IsComplete(), 1);
    EXPECT_EQ(Congratulations(), 0u);

    // The same digit into a cell that already holds it completes the grid anew.
    const int other = OpenCell(20);
    Enter(other, Solution(other));
    EXPECT_EQ(Congratulations(), 1u);
}

// A wrong digit leaves the grid incomplete and clearing empties a cell, so neither congratulates.
TEST_F(Judgement, ClearingNeverCongratulatesAndWrongDigitsDoNot)
{
    LoadPuzzle();
    FillSolution();
    const int cell = OpenCell();
    Enter(cell, WrongDigit(cell));
    Type(' ');
    EXPECT_EQ(Congratulations(), 0u);
}

} // namespace
