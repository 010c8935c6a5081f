// SPDX-License-Identifier: GPL-3.0-or-later
// The canonical form of solution grids, one core: the solutions of the
// 49,158 17-clue puzzles when the public puzzle sets are beside the project,
// else the 300 solutions of tests/data/solver_sample.txt; and a grid of
// the most patterned kind, whose many symmetries leave the search many
// ties. Items per second = grids per second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "puzzlemaker/grid_form.h"

namespace {

using Grid = std::array<uint8_t, 81>;

// The solutions of a "puzzle solution" file, 81 + 1 + 81 characters a line.
std::vector<Grid> LoadSolutions(const std::string& path)
{
    std::vector<Grid> grids;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 163 || line[0] == '#')
            continue;
        Grid grid{};
        for (int cell = 0; cell < 81; ++cell)
            grid[size_t(cell)] = uint8_t(line[size_t(82 + cell)] - '0');
        grids.push_back(grid);
    }
    return grids;
}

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
        std::vector<Grid> found = LoadSolutions(std::string(NUMORRA_SHARED_DIR) + "/data/puzzles2_17_clue.solved.txt");
        return found.empty() ? LoadSolutions(std::string(NUMORRA_SOURCE_DIR) + "/tests/data/solver_sample.txt") : found;
    }();
    if (grids.empty()) {
        state.SkipWithError("no solution grids found");
        return;
    }
    state.SetLabel(std::to_string(grids.size()) + " grids");
    Forms(state, grids);
}

void PatternedGrid(benchmark::State& state)
{
    const std::string text = "123456789456789123789123456234567891567891234891234567345678912678912345912345678";
    Grid grid{};
    for (int cell = 0; cell < 81; ++cell)
        grid[size_t(cell)] = uint8_t(text[size_t(cell)] - '0');
    Forms(state, {grid});
}

} // namespace

BENCHMARK(PublicGrids);
BENCHMARK(PatternedGrid);
