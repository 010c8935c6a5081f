// SPDX-License-Identifier: GPL-3.0-or-later
// One full board redraw at scale 1.0 with a digit in every cell: what every
// key press costs.
#include <benchmark/benchmark.h>

#include "state/game_state.h"
#include "board/board.h"
#include "tests/support/fake_gui.h"

namespace {

void FillBoard()
{
    ResetFake();
    LoadBoardFont();
    PuzzleLoaded = 1;
    SelectedCell = 41;
    for (int cell = 1; cell <= 81; ++cell) {
        const int row = (cell - 1) / 9, col = (cell - 1) % 9;
        PlayerGrid[cell] = (row * 3 + row / 3 + col) % 9 + 1; // a valid solution grid
        CellState[cell] = cell % 3 == 0 ? Given : cell % 3 == 1 ? Open : Revealed;
        WrongMarks[cell] = cell % 7 == 0;
    }
}

void BM_DrawBoardFull(benchmark::State& state)
{
    FillBoard();
    for (auto _ : state)
        DrawBoard();
    state.counters["repaints"] = Fake().repaints;
}
BENCHMARK(BM_DrawBoardFull)->Unit(benchmark::kMicrosecond);

void BM_DrawBoardEmpty(benchmark::State& state)
{
    ResetFake();
    LoadBoardFont();
    for (auto _ : state)
        DrawBoard();
}
BENCHMARK(BM_DrawBoardEmpty)->Unit(benchmark::kMicrosecond);

} // namespace
