// SPDX-License-Identifier: GPL-3.0-or-later
// numorragenerator print's work: 100 puzzles and their solutions, six puzzles
// to a page, made into a PDF in memory. Reports the pages and the bytes a page.
#include <benchmark/benchmark.h>

#include <vector>

#include "painter/surface_drawing.h"
#include "booklet/booklet.h"

namespace {

// Hard-like puzzles: a valid grid with 25 givens, different for each.
std::vector<BookletPuzzle> SamplePuzzles(int count)
{
    std::vector<BookletPuzzle> puzzles;
    puzzles.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        PuzzleRecord& record = puzzles[size_t(i)].record;
        for (int cell = 0; cell < 81; ++cell) {
            const int row = cell / 9, col = cell % 9;
            record.Solution[cell] = uint8_t(((row * 3 + row / 3 + col) % 9 + i) % 9 + 1);
            record.Givens[cell] = (cell * 37 + i * 11) % 81 < 25 ? record.Solution[cell] : 0;
        }
        record.GivenCount = 25;
        record.HardestTechnique = 8;
        puzzles[size_t(i)].caption = "Hard #" + std::to_string(i * 5 + 1) + " \u00b7 X-Wing";
    }
    return puzzles;
}

void BM_Booklet100WithSolutions(benchmark::State& state)
{
    LoadBoardFont();
    const std::vector<BookletPuzzle> puzzles = SamplePuzzles(100);
    Booklet booklet;
    for (auto _ : state) {
        booklet = MakeBooklet(puzzles, {6, Paper::A4, true});
        benchmark::DoNotOptimize(booklet.pdf.data());
    }
    if (!booklet.error.empty())
        state.SkipWithError(booklet.error.c_str());
    state.counters["pages"] = booklet.pages;
    state.counters["bytes_per_page"] = booklet.pages ? double(booklet.pdf.size()) / booklet.pages : 0;
}
BENCHMARK(BM_Booklet100WithSolutions)->Unit(benchmark::kMillisecond);

} // namespace
