// SPDX-License-Identifier: GPL-3.0-or-later
// How puzzles are made: the grading by the game's technique ladder, the
// levels' clue rules, the making of one candidate puzzle and the
// search that makes many. numorragenerator's
// commands are built on it. Cells are numbered 0-80 (row-major).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "puzzlemaker/puzzle_quality.h"
#include "puzzle_file/levels.h"
#include "puzzle_file/puzzle_file.h"

// ---- Grading ----

// Solves the givens with the game's ladder at the highest level. Returns the
// highest technique id used (0 when every cell is given), or -1 when the
// givens clash or the ladder stalls before the end. When solved is not null
// it receives the ladder's grid. Uses the calling thread's solver state.
int GradeWithLadder(const uint8_t givens[81], uint8_t* solved = nullptr);

// ---- Making one puzzle ----

struct MadePuzzle {
    int level = 0; // 0: the candidate gave no puzzle
    PuzzleRecord record{};
    PuzzleFigures figures;
};
// Called with the givens after every change the search keeps.
using SearchWatch = std::function<void(const uint8_t givens[81])>;
// Tries to make a puzzle of the level, with a clue pattern of the symmetry,
// from the seed; the same seed, level and symmetry always give the same
// result. The puzzle meets MeetsLevelRules for its level and has a clue
// count in the level's range, and stands on a solution grid filled for it
// alone. Uses (and reseeds) the calling thread's random generator and solver
// state.
MadePuzzle MakeCandidate(uint64_t seed, int level, Symmetry symmetry = Symmetry::Rotate180,
                         const SearchWatch& watch = {});
// The same search from a given start: givens with one solution (that
// solution) and a clue pattern of the symmetry. Nothing when the start is too
// easy for the level or not symmetric.
MadePuzzle RefinePuzzle(const uint8_t givens[81], const uint8_t solution[81], int level, Symmetry symmetry,
                        uint64_t seed, const SearchWatch& watch = {});

// ---- Making many puzzles ----

struct LevelBatch {
    std::vector<PuzzleRecord> records;
    double seconds = 0; // when the level was complete
    int lowClues = 99, highClues = 0;
    int techniques[TechniqueCount + 1] = {}; // by hardest technique id, 1-TechniqueCount
    QualityTally quality;
};
// Called now and then from the calling thread while a batch is made, with the
// puzzles so far and the seconds since the start.
using BatchProgress = std::function<void(const std::map<int, LevelBatch>&, double)>;
// Told how many worker threads started when fewer than asked could.
using FewerWorkers = std::function<void(int started)>;
// Makes count puzzles of each level (1-4) on jobs threads, each on a solution
// grid that no other puzzle of the run stands on in any disguise. The same
// levels, count and seed give the same puzzles whatever jobs, and so whatever
// number of them could start. Throws std::system_error when not one could;
// a worker's exception (std::bad_alloc) ends the run and is thrown here.
std::map<int, LevelBatch> MakePuzzleBatch(const std::vector<int>& levels, int count, uint64_t seed, int jobs,
                                          const BatchProgress& progress = {},
                                          Symmetry symmetry = Symmetry::Rotate180,
                                          const FewerWorkers& fewerWorkers = {});

// The 81 givens as a key for spotting the same puzzle twice.
inline std::string GivensKey(const uint8_t givens[81])
{
    return std::string(reinterpret_cast<const char*>(givens), 81);
}
