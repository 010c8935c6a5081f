// SPDX-License-Identifier: GPL-3.0-or-later
// The logic solver's speed: whole grids filled per second, and puzzles taken
// through the technique ladder (level 4, until no step helps) per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/board_tables.h"
#include "core/random.h"
#include "solver/solver.h"
#include "tests/support/grid_text.h"

namespace {

// The soundness sample: 17-clue puzzles and magictour's top1465, mixed.
const std::vector<Grid>& SamplePuzzles()
{
    static const std::vector<Grid> puzzles = ReadGrids(NUMORRA_SOURCE_DIR "/tests/data/solver_sample.txt");
    return puzzles;
}

void FillGridBench(benchmark::State& state)
{
    BuildBoardTables();
    SeedRandom(12345);
    for (auto _ : state) {
        uint8_t grid[81] = {};
        for (int i = 0; i < 9; ++i)
            FillRowDigits[i] = FillColDigits[i] = FillBoxDigits[i] = DigitSet{};
        benchmark::DoNotOptimize(FillGrid(grid, 0));
        benchmark::DoNotOptimize(grid);
    }
    state.SetItemsProcessed(state.iterations()); // grids
}
BENCHMARK(FillGridBench);

void LadderToTheEnd(benchmark::State& state)
{
    BuildBoardTables();
    const std::vector<Grid>& puzzles = SamplePuzzles();
    if (puzzles.empty()) {
        state.SkipWithError("no sample puzzles");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        InitSolver(puzzles[next].data());
        int hardest = 0;
        benchmark::DoNotOptimize(SolveToEnd(int(state.range(0)), &hardest));
        next = next + 1 == puzzles.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations()); // puzzles
}
BENCHMARK(LadderToTheEnd)->Arg(1)->Arg(2)->Arg(4);

// One fruitless pass over every technique: the cost of finding out
// that a puzzle is stuck.
void StuckStep(benchmark::State& state)
{
    BuildBoardTables();
    const Grid givens = Parse("4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........");
    InitSolver(givens.data());
    SolveToEnd(4, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveStep(4));
}
BENCHMARK(StuckStep);

} // namespace
