// SPDX-License-Identifier: GPL-3.0-or-later
// The canonical form of solution grids, one core: the solutions of the
// 49,158 17-clue puzzles when the public puzzle sets are beside the project,
// else the 300 solutions of tests/data/solver_sample.txt; 10,000 grids of
// the game's grid filler, as the puzzles made stand on (three in four have
// no pure band, where two in five of the 17-clue set's have none); and a
// grid of the most patterned kind, whose many symmetries leave the search
// many ties. Items per second = grids per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/board_tables.h"
#include "core/random.h"
#include "puzzlemaker/grid_form.h"
#include "solver/solver.h"
#include "tests/support/grid_text.h"

namespace {

void Forms(benchmark::State& state, const std::vector<Grid>& grids)
{
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CanonicalGridForm(grids[next].data()));
        next = next + 1 == grids.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void PublicGrids(benchmark::State& state)
{
    static const std::vector<Grid> grids = [] {
        // The solutions, after the puzzles on each line.
        std::vector<Grid> found = ReadGrids(std::string(NUMORRA_SHARED_DIR) + "/data/puzzles2_17_clue.solved.txt", 82);
        return found.empty() ? ReadGrids(std::string(NUMORRA_SOURCE_DIR) + "/tests/data/solver_sample.txt", 82) : found;
    }();
    if (grids.empty()) {
        state.SkipWithError("no solution grids found");
        return;
    }
    state.SetLabel(std::to_string(grids.size()) + " grids");
    Forms(state, grids);
}

void FilledGrids(benchmark::State& state)
{
    static const std::vector<Grid> grids = [] {
        BuildBoardTables();
        SeedRandom(1);
        std::vector<Grid> made(10000);
        for (Grid& grid : made) {
            for (DigitSet* used : {FillRowDigits, FillColDigits, FillBoxDigits})
                std::fill(used, used + 9, DigitSet{});
            FillGrid(grid.data(), 0);
        }
        return made;
    }();
    Forms(state, grids);
}

void PatternedGrid(benchmark::State& state)
{
    const std::string text = "123456789456789123789123456234567891567891234891234567345678912678912345912345678";
    Forms(state, {Parse(text)});
}

} // namespace

BENCHMARK(PublicGrids);
BENCHMARK(FilledGrids);
BENCHMARK(PatternedGrid);
