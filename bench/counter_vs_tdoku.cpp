// SPDX-License-Identifier: GPL-3.0-or-later
// The exact counter beside tdoku's SIMD solver (a peer, built for this
// benchmark only), counting each puzzle's solutions up to two on the public
// puzzle sets. Each build of the counter meets tdoku compiled for the same
// instruction set: the portable build tdoku for x86-64-v2, the AVX2 build
// tdoku for Haswell, the AVX-512 build tdoku for this processor. First every
// puzzle is counted by each tdoku, each build of the counter this processor
// runs and (unless --no-reference) the plain reference counter, and all must
// agree; then each pair is timed by CPU time in alternating rounds, and the
// speed of each build is shown as a ratio to its tdoku's in the same run: of
// the totals, the median round's, and the lowest and highest round's.
//
// Usage: counter_vs_tdoku [--rounds N] [--no-reference] [--only NAME] [DATA_DIR]
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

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

// tdoku's solver as its header declares it.
using TdokuSolver = size_t (*)(const char* input, size_t limit, uint32_t configuration, char* solution,
                               size_t* guesses);

// A build of the counter and the tdoku compiled for its instruction set.
struct Pair {
    CounterPath path;
    const char* peerName;
    TdokuSolver peer = nullptr;

    int Mine(const Grid& cells) const { return CountSolutionsOn(path, cells.data(), 2); }
    int Peer(const std::string& text) const
    {
        char solution[81];
        size_t guesses = 0;
        return int(peer(text.c_str(), 2, 0, solution, &guesses));
    }
};

// The module of tdoku built for a path's instruction set, loaded apart from
// the others; null, with the reason shown, when it cannot be.
TdokuSolver LoadPeer(const char* module)
{
    void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::printf("cannot load %s: %s\n", module, dlerror());
        return nullptr;
    }
    void* solver = dlsym(handle, "TdokuSolverDpllTriadSimd");
    if (!solver)
        std::printf("%s has no TdokuSolverDpllTriadSimd\n", module);
    return reinterpret_cast<TdokuSolver>(solver);
}

std::vector<Pair> PairsHere()
{
    std::vector<Pair> pairs;
    for (CounterPath path : CounterPathsHere()) {
        switch (path) {
        case CounterPath::Portable:
            if (__builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt"))
                pairs.push_back({path, "tdoku x86-64-v2", LoadPeer(TDOKU_X86_64_V2)});
            break;
        case CounterPath::Avx2:
            pairs.push_back({path, "tdoku haswell", LoadPeer(TDOKU_HASWELL)});
            break;
        case CounterPath::Avx512:
            pairs.push_back({path, "tdoku native", LoadPeer(TDOKU_NATIVE)});
            break;
        }
    }
    std::erase_if(pairs, [](const Pair& pair) { return pair.peer == nullptr; });
    return pairs;
}

// Every puzzle counted every way; false on a disagreement.
bool Agree(const PuzzleSet& set, const std::vector<Pair>& pairs, bool reference)
{
    int shown = 0;
    for (size_t i = 0; i < set.text.size(); ++i) {
        const int expected = pairs.front().Peer(set.text[i]);
        std::string counts;
        bool same = true;
        for (const Pair& pair : pairs) {
            const int mine = pair.Mine(set.cells[i]), peer = pair.Peer(set.text[i]);
            counts += std::string(CounterPathName(pair.path)) + " " + std::to_string(mine) + ", " + pair.peerName +
                      " " + std::to_string(peer) + "; ";
            same = same && mine == expected && peer == expected;
        }
        if (reference) {
            const int plain = ReferenceCountSolutions(set.cells[i].data(), 2);
            counts += "reference " + std::to_string(plain);
            same = same && plain == expected;
        }
        if (!same && shown++ < 5)
            std::printf("  %s line %zu: %s\n", set.name.c_str(), i + 1, counts.c_str());
    }
    return shown == 0;
}

// CPU seconds of each round for a build and its peer; the rounds take turns
// at who goes first, so that both meet the same machine.
struct Rounds {
    std::vector<double> mine, peer;
};

Rounds Time(const PuzzleSet& set, const Pair& pair, int rounds)
{
    Rounds seconds;
    long sink = 0;
    const auto timePeer = [&] {
        const double start = CpuSeconds();
        for (const std::string& text : set.text)
            sink += pair.Peer(text);
        seconds.peer.push_back(CpuSeconds() - start);
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0)
            timePeer();
        const double start = CpuSeconds();
        for (const Grid& cells : set.cells)
            sink += pair.Mine(cells);
        seconds.mine.push_back(CpuSeconds() - start);
        if (round % 2 == 1)
            timePeer();
    }
    if (sink == -1)
        std::printf("\n");
    return seconds;
}

void Show(const PuzzleSet& set, const Pair& pair, const Rounds& seconds)
{
    std::vector<double> ratios;
    for (size_t round = 0; round < seconds.mine.size(); ++round)
        ratios.push_back(seconds.peer[round] / seconds.mine[round]);
    std::sort(ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    const double median = ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
    const double mine = std::accumulate(seconds.mine.begin(), seconds.mine.end(), 0.0);
    const double peer = std::accumulate(seconds.peer.begin(), seconds.peer.end(), 0.0);
    const double puzzles = double(set.text.size() * seconds.mine.size());
    std::printf("  %-8s %9.0f/s  %-15s %9.0f/s  %.2fx (median %.2fx, rounds %.2f-%.2f)\n", CounterPathName(pair.path),
                puzzles / mine, pair.peerName, puzzles / peer, peer / mine, median, ratios.front(), ratios.back());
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
    const std::vector<Pair> pairs = PairsHere();
    if (pairs.empty()) {
        std::printf("no build of the counter has its tdoku here\n");
        return 1;
    }
    std::printf("pairs on this processor:");
    for (const Pair& pair : pairs)
        std::printf(" %s / %s;", CounterPathName(pair.path), pair.peerName);
    std::printf(" %d rounds, CPU time\n", rounds);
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
        const bool agree = Agree(set, pairs, reference);
        allAgree = allAgree && agree;
        std::printf("%s: %zu puzzles, counts %s\n", name, set.text.size(),
                    agree ? (reference ? "agree (every tdoku, every build, reference)"
                                       : "agree (every tdoku, every build)")
                          : "DISAGREE");
        for (const Pair& pair : pairs)
            Show(set, pair, Time(set, pair, rounds));
    }
    return allAgree ? 0 : 1;
}
