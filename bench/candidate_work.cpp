// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle maker's work for a fixed range of candidates on the calling
// thread alone, for profiles and instruction counts that do not depend on
// threads or timing:
//   candidate_work LEVEL FIRST_SEED COUNT
// makes the candidates of seeds FIRST_SEED .. FIRST_SEED + COUNT - 1 at the
// level (1-4), prints how many gave a puzzle, the CPU seconds taken, and a
// digest of the puzzles made (the same for the same puzzles).
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/board_tables.h"
#include "puzzlemaker/puzzlemaker.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LEVEL FIRST_SEED COUNT\n", argv[0]);
        return 2;
    }
    const int level = std::atoi(argv[1]);
    const uint64_t first = std::strtoull(argv[2], nullptr, 10), count = std::strtoull(argv[3], nullptr, 10);
    BuildBoardTables();
    const std::clock_t start = std::clock();
    int made = 0;
    uint64_t digest = 1469598103934665603ull; // FNV-1a over the records made
    for (uint64_t seed = first; seed < first + count; ++seed) {
        const MadePuzzle puzzle = MakeCandidate(seed, level);
        if (!puzzle.level)
            continue;
        ++made;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&puzzle.record);
        for (size_t i = 0; i < sizeof puzzle.record; ++i)
            digest = (digest ^ bytes[i]) * 1099511628211ull;
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("level %d, %llu candidates: %d puzzles, %.3f s CPU (%.2f ms a puzzle), digest %016llx\n", level,
                (unsigned long long)count, made, seconds, made ? 1000 * seconds / made : 0.0,
                (unsigned long long)digest);
    return 0;
}
