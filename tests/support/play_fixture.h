// SPDX-License-Identifier: GPL-3.0-or-later
// A puzzle in play for the play tests, installed the way a start of a puzzle
// leaves it, and canvas events sent straight to BoardInput.
#pragma once

#include <gtest/gtest.h>

#include "state/game_state.h"
#include "play/play.h"
#include "core/random.h"
#include "tests/support/fake_gui.h"
#include "tests/support/puzzle_writer.h"

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFake();
        SeedRandom(5);
    }

    // 30 clues; the rest of the cells empty and Open.
    static void LoadPuzzle(int givenCount = 30)
    {
        CurrentPuzzle = puzzle_test::SampleRecord(givenCount, 8, 3);
        for (int cell = 1; cell <= 81; ++cell) {
            PlayerGrid[cell] = CurrentPuzzle.Givens[cell - 1];
            CellState[cell] = PlayerGrid[cell] != 0 ? Given : Open;
            WrongMarks[cell] = 0;
        }
        PuzzleLoaded = 1;
        CurrentDifficulty = 1;
    }

    static int Solution(int cell) { return CurrentPuzzle.Solution[cell - 1]; }
    static int WrongDigit(int cell) { return Solution(cell) % 9 + 1; }

    // The n-th (0-based) cell that is not a given.
    static int OpenCell(int n = 0)
    {
        for (int cell = 1; cell <= 81; ++cell) {
            if (CellState[cell] != Given && n-- == 0)
                return cell;
        }
        return 0;
    }
    static int GivenCell()
    {
        for (int cell = 1; cell <= 81; ++cell) {
            if (CellState[cell] == Given)
                return cell;
        }
        return 0;
    }

    // Fills every non-given cell with its solution digit, without any test.
    static void FillSolution()
    {
        for (int cell = 1; cell <= 81; ++cell)
            PlayerGrid[cell] = Solution(cell);
    }

    static void Send(int type, double x, double y, int key)
    {
        Fake().last = FakeEvent{EventCodeGadget, BoardCanvas, type, x, y, key};
        BoardInput();
    }
    static void Click(double x, double y) { Send(CanvasButtonDown, x, y, 0); }
    static void Type(int character) { Send(CanvasCharacter, 0, 0, character); }
    static void Press(int key) { Send(CanvasKeyDown, 0, 0, key); }
    // Selects a cell and types a digit as the player would.
    static void Enter(int cell, int digit)
    {
        SelectedCell = cell;
        Type('0' + digit);
    }

    static size_t Congratulations()
    {
        size_t n = 0;
        for (const FakeMessage& m : Fake().messages)
            n += m.text == "Congratulations, the puzzle is solved!";
        return n;
    }
};
