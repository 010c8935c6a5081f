// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's exact solution counter, asked for up to two solutions (the
// uniqueness test), on public puzzle sets kept beside the project: all the
// 17-clue puzzles, the forum's hardest lists and a set of puzzles with several
// solutions. Items per second = puzzles counted per second. And the puzzle
// maker's question, "does the solution stay unique without this clue?",
// asked of the band counter and of the plain reference counter on the same
// thinned grids.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "counter/counter.h"
#include "counter/reference_counter.h"
#include "tests/support/grid_text.h"

namespace {

void CountToTwo(benchmark::State& state, const std::string& name, int expected)
{
    static std::string loadedName;
    static std::vector<Grid> grids;
    if (loadedName != name) {
        grids = ReadGrids(std::string(NUMORRA_SHARED_DIR) + "/data/" + name);
        loadedName = name;
    }
    if (grids.empty()) {
        state.SkipWithError(("puzzle set not found: " + name).c_str());
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        const int count = CountSolutions(grids[next].data(), 2);
        if (count != expected && expected == 1) {
            state.SkipWithError("a puzzle of a unique-solution set did not count 1");
            break;
        }
        if (count < 2 && expected == 2) {
            state.SkipWithError("a puzzle of the several-solution set counted below 2");
            break;
        }
        benchmark::DoNotOptimize(count);
        next = next + 1 == grids.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// The solutions of tests/data/solver_sample.txt, each thinned at random to
// 24-43 clues, and their clues by pairs under the central symmetry: what the
// maker asks while it removes clues (whether the solution stays the only one
// without both).
struct Question {
    Grid givens; // both cells emptied
    int a;
    int b;
    Grid solution;
};

std::vector<Question> MakerQuestions()
{
    std::vector<Question> questions;
    std::mt19937 random(7);
    for (const Grid& solution : ReadGrids(std::string(NUMORRA_SOURCE_DIR) + "/tests/data/solver_sample.txt", 82)) {
        Grid givens = solution;
        ThinAtRandom(givens, random);
        for (int a = 0; a <= 40; ++a) {
            const int b = 80 - a;
            if (!givens[size_t(a)] && !givens[size_t(b)])
                continue;
            Grid without = givens;
            without[size_t(a)] = without[size_t(b)] = 0;
            questions.push_back({without, a, b, solution});
        }
    }
    return questions;
}

// The band counter's answer, as the maker asks it.
bool BandCounterAnswer(const Question& q)
{
    return HasSolutionAvoidingPair(q.givens.data(), q.a, q.b, q.solution.data());
}

// The plain counter's: one question a cell.
bool ReferenceAnswer(const Question& q)
{
    return ReferenceHasSolutionAvoidingPair(q.givens.data(), q.a, q.b, q.solution.data());
}

template <bool (*Answer)(const Question&)> void MakerQuestions(benchmark::State& state)
{
    static const std::vector<Question> questions = MakerQuestions();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Answer(questions[next]));
        next = next + 1 == questions.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_TEMPLATE(MakerQuestions, BandCounterAnswer)->Name("MakerQuestions/band_counter");
BENCHMARK_TEMPLATE(MakerQuestions, ReferenceAnswer)->Name("MakerQuestions/reference_counter");
BENCHMARK_CAPTURE(CountToTwo, clue17, std::string("puzzles2_17_clue"), 1);
BENCHMARK_CAPTURE(CountToTwo, magictour_top1465, std::string("puzzles3_magictour_top1465"), 1);
BENCHMARK_CAPTURE(CountToTwo, forum_hardest_1905, std::string("puzzles5_forum_hardest_1905_11+"), 1);
BENCHMARK_CAPTURE(CountToTwo, forum_hardest_1106, std::string("puzzles6_forum_hardest_1106"), 1);
BENCHMARK_CAPTURE(CountToTwo, serg_several_solutions, std::string("puzzles7_serg_benchmark"), 2);
