// Making one puzzle of a chosen level from one seed. A random solution grid
// comes from the game's grid filler; clues are taken away in random order as
// long as the solution stays unique, which leaves a minimal puzzle. Its grade
// by the game's ladder then decides: a puzzle too hard for the level (or one
// the ladder cannot finish) gets clues back from its solution until it fits,
// a puzzle too easy for it is dropped, and a fitting one is topped up with
// clues to a count drawn from the level's clue range.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "puzzles/random.h"
#include "solver/solver.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

// Spreads consecutive seeds over the generator's whole seed space.
uint64_t MixSeed(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

void Shuffle(std::vector<int>& items)
{
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[size_t(RandomBelow(int64_t(i)))]);
}

// The level a grade stands for; above Expert when the ladder cannot finish.
int LevelOfGrade(int grade) { return grade < 0 ? LevelCount + 1 : TechniqueLevel(grade); }

void FillSolution(uint8_t solution[81])
{
    std::memset(solution, 0, 81);
    std::memset(FillRowMask, 0, sizeof FillRowMask);
    std::memset(FillColMask, 0, sizeof FillColMask);
    std::memset(FillBoxMask, 0, sizeof FillBoxMask);
    FillGrid(solution, 0);
}

// One candidate's work: a solution, the givens cut down from it, and the
// puzzle's grade and clue count as they change.
struct Workbench {
    uint8_t solution[81];
    uint8_t givens[81];
    std::vector<int> cells; // the cells in the random order of removal
    int count = 81;
    int grade = 0;

    void Grade() { grade = GradeWithLadder(givens); }

    // True when the empty cell is a corner of a rectangle of empty cells over
    // two rows, two columns and two boxes whose corners hold two digits
    // crosswise: swapping them gives a second solution, so the cell needs its
    // clue. A quick answer for about a quarter of the clues that must stay.
    bool InSwappableRectangle(int cell) const
    {
        const int row = cell / 9, col = cell % 9, digit = solution[cell];
        for (int col2 = 0; col2 < 9; ++col2) {
            if (col2 == col || givens[row * 9 + col2])
                continue;
            const int other = solution[row * 9 + col2];
            for (int row2 = 0; row2 < 9; ++row2) {
                if (row2 == row || solution[row2 * 9 + col] != other || solution[row2 * 9 + col2] != digit ||
                    givens[row2 * 9 + col] || givens[row2 * 9 + col2])
                    continue;
                if ((row / 3 == row2 / 3) != (col / 3 == col2 / 3))
                    return true;
            }
        }
        return false;
    }

    // Takes clues away in random order as long as the solution stays unique.
    void RemoveClues()
    {
        std::memcpy(givens, solution, 81);
        cells.resize(81);
        for (int cell = 0; cell < 81; ++cell)
            cells[cell] = cell;
        Shuffle(cells);
        for (const int cell : cells) {
            const int digit = givens[cell];
            givens[cell] = 0;
            if (InSwappableRectangle(cell) || HasSolutionAvoiding(givens, cell, digit, solution))
                givens[cell] = uint8_t(digit); // needed to keep the solution unique
            else
                --count;
        }
    }

    // While too hard: a clue back in a cell where the ladder, held to the
    // level, gets stuck, so that each clue unblocks it where it is stuck. A
    // clue that would make the puzzle easier than the level is taken back.
    void EaseTo(int level, const ClueRange& range)
    {
        for (int tries = 0; LevelOfGrade(grade) > level && count < range.high && tries < 20; ++tries) {
            InitSolver(givens);
            SolveToEnd(level, nullptr);
            std::vector<int> stuck;
            for (int cell = 0; cell < 81; ++cell)
                if (SolverGrid[cell] == 0)
                    stuck.push_back(cell);
            if (stuck.empty())
                break;
            const int cell = stuck[size_t(RandomBelow(int64_t(stuck.size())))];
            givens[cell] = solution[cell];
            const int newGrade = GradeWithLadder(givens);
            if (LevelOfGrade(newGrade) < level) {
                givens[cell] = 0;
                continue;
            }
            grade = newGrade;
            ++count;
        }
    }

    // Clues back up to the target count: all at once when the level holds
    // with them (it mostly does), else one at a time, skipping any clue that
    // would change the level.
    void TopUp(int level, int target)
    {
        std::vector<int> empties;
        for (const int cell : cells)
            if (givens[cell] == 0)
                empties.push_back(cell);
        Shuffle(empties);
        const size_t missing = size_t(std::max(0, target - count));
        if (missing > 0) {
            uint8_t topped[81];
            std::memcpy(topped, givens, 81);
            for (size_t i = 0; i < missing && i < empties.size(); ++i)
                topped[empties[i]] = solution[empties[i]];
            const int toppedGrade = GradeWithLadder(topped);
            if (LevelOfGrade(toppedGrade) == level) {
                std::memcpy(givens, topped, 81);
                grade = toppedGrade;
                count += int(std::min(missing, empties.size()));
                return;
            }
        }
        for (const int cell : empties) {
            if (count >= target)
                break;
            givens[cell] = solution[cell];
            const int newGrade = GradeWithLadder(givens);
            if (LevelOfGrade(newGrade) != level) {
                givens[cell] = 0;
                continue;
            }
            grade = newGrade;
            ++count;
        }
    }
};

} // namespace

MadePuzzle MakeCandidate(uint64_t seed, int level)
{
    MadePuzzle made;
    if (level < 1 || level > LevelCount)
        return made;
    SeedRandom(MixSeed(seed));
    Workbench bench;
    FillSolution(bench.solution);
    bench.RemoveClues();
    bench.Grade();
    if (LevelOfGrade(bench.grade) < level)
        return made; // too easy already, and clues are only added from here on
    const ClueRange range = LevelClueRange(level);
    const int target = range.low + int(RandomBelow(range.high - range.low + 1));
    bench.EaseTo(level, range);
    if (LevelOfGrade(bench.grade) != level)
        return made;
    bench.TopUp(level, target);
    if (LevelOfGrade(bench.grade) != level || bench.count < range.low || bench.count > range.high)
        return made;

    made.level = level;
    std::memcpy(made.record.Givens, bench.givens, 81);
    std::memcpy(made.record.Solution, bench.solution, 81);
    made.record.GivenCount = uint8_t(bench.count);
    made.record.HardestTechnique = uint8_t(bench.grade);
    return made;
}
