// SPDX-License-Identifier: GPL-3.0-or-later
// The exact counter beside tdoku's SIMD solver (a peer, built into this
// benchmark only), counting each puzzle's solutions up to two on the public
// puzzle sets. First every puzzle is counted by tdoku, by each build of the
// counter this processor runs, and (unless --no-reference) by the plain
// reference counter, and all must agree; then the sets are timed in
// alternating rounds by CPU time, and the speed of each build is shown as a
// ratio to tdoku's in the same run.
//
// Usage: counter_vs_tdoku [--rounds N] [--no-reference] [--only NAME] [DATA_DIR]
#include <tdoku.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include "counter/counter.h"
#include "counter/counter_builds.h"
#include "counter/reference_counter.h"
#include "tests/support/grid_text.h"

namespace {

struct PuzzleSet {
    std::string name;
    std::vector<std::string> text; // 81 characters, '.' empty (tdoku's form)
    std::vector<Grid> cells;       // 0 empty
};

PuzzleSet Load(const std::string& dir, const std::string& name)
{
    PuzzleSet set{name, {}, ReadGrids(dir + "/" + name)};
    for (const Grid& cells : set.cells) {
        std::string text(81, '.');
        for (size_t i = 0; i < 81; ++i)
            if (cells[i])
                text[i] = char('0' + cells[i]);
        set.text.push_back(text);
    }
    return set;
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

int Tdoku(const std::string& text)
{
    char solution[81];
    size_t guesses = 0;
    return int(TdokuSolverDpllTriadSimd(text.c_str(), 2, 0, solution, &guesses));
}

// Every puzzle counted every way; false on a disagreement.
bool Agree(const PuzzleSet& set, const std::vector<CounterPath>& paths, bool reference)
{
    int shown = 0;
    for (size_t i = 0; i < set.text.size(); ++i) {
        const int peer = Tdoku(set.text[i]);
        std::string counts = "tdoku " + std::to_string(peer);
        bool same = true;
        for (CounterPath path : paths) {
            const int mine = CountSolutionsOn(path, set.cells[i].data(), 2);
            counts += std::string(", ") + CounterPathName(path) + " " + std::to_string(mine);
            same = same && mine == peer;
        }
        if (reference) {
            const int plain = ReferenceCountSolutions(set.cells[i].data(), 2);
            counts += ", reference " + std::to_string(plain);
            same = same && plain == peer;
        }
        if (!same && shown++ < 5)
            std::printf("  %s line %zu: %s\n", set.name.c_str(), i + 1, counts.c_str());
    }
    return shown == 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    bool reference = true;
    std::string only;
    std::string dir = NUMORRA_SHARED_DIR "/data";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-reference"))
            reference = false;
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else
            dir = argv[i];
    }
    rounds = std::max(rounds, 1);
    const std::vector<CounterPath> paths = CounterPathsHere();
    std::printf("counter builds on this processor:");
    for (CounterPath path : paths)
        std::printf(" %s", CounterPathName(path));
    std::printf("\n");
    bool allAgree = true;
    for (const char* name : {"puzzles2_17_clue", "puzzles3_magictour_top1465", "puzzles5_forum_hardest_1905_11+",
                             "puzzles6_forum_hardest_1106", "puzzles7_serg_benchmark"}) {
        if (!only.empty() && only != name)
            continue;
        const PuzzleSet set = Load(dir, name);
        if (set.text.empty()) {
            std::printf("%s: not found in %s\n", name, dir.c_str());
            allAgree = false;
            continue;
        }
        const bool agree = Agree(set, paths, reference);
        allAgree = allAgree && agree;
        std::printf("%s: %zu puzzles, counts %s\n", name, set.text.size(),
                    agree ? (reference ? "agree (tdoku, every build, reference)" : "agree (tdoku, every build)")
                          : "DISAGREE");
        // Seconds of each round, tdoku first: the rounds take turns at who
        // goes first, so that both meet the same machine.
        std::vector<std::vector<double>> seconds(paths.size() + 1, std::vector<double>(size_t(rounds), 0.0));
        long sink = 0;
        for (int round = 0; round < rounds; ++round) {
            const auto timeTdoku = [&] {
                const double start = CpuSeconds();
                for (const std::string& text : set.text)
                    sink += Tdoku(text);
                seconds[0][size_t(round)] = CpuSeconds() - start;
            };
            if (round % 2 == 0)
                timeTdoku();
            for (size_t p = 0; p < paths.size(); ++p) {
                const double start = CpuSeconds();
                for (const Grid& cells : set.cells)
                    sink += CountSolutionsOn(paths[p], cells.data(), 2);
                seconds[p + 1][size_t(round)] = CpuSeconds() - start;
            }
            if (round % 2 == 1)
                timeTdoku();
        }
        const double puzzles = double(set.text.size()) * rounds;
        const auto total = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
        std::printf("  tdoku %.0f puzzles/s", puzzles / total(seconds[0]));
        for (size_t p = 0; p < paths.size(); ++p) {
            // The median and the spread: the lowest and highest ratio of a
            // single round.
            std::vector<double> ratios;
            for (int round = 0; round < rounds; ++round)
                ratios.push_back(seconds[0][size_t(round)] / seconds[p + 1][size_t(round)]);
            std::sort(ratios.begin(), ratios.end());
            const size_t middle = ratios.size() / 2;
            const double median =
                ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
            std::printf(", %s %.0f/s (%.2fx tdoku, median %.2fx, rounds %.2f-%.2f)", CounterPathName(paths[p]),
                        puzzles / total(seconds[p + 1]), total(seconds[0]) / total(seconds[p + 1]), median,
                        ratios.front(), ratios.back());
        }
        std::printf("\n");
        if (sink == -1)
            std::printf("\n");
    }
    return allAgree ? 0 : 1;
}
