// SPDX-License-Identifier: GPL-3.0-or-later
// The technique ladder, technique names and levels, and the loop that climbs
// the ladder until nothing more can be done.
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/translation.h"

namespace {

struct Technique {
    const char* name;
    int (*apply)(); // 1 when it made progress
};

// The ladder: indexed by technique id, climbed in this order; entry 0 is unused.
constexpr Technique Techniques[] = {
    {"-", nullptr},
    // TRANSLATORS: the solving techniques, as Sudoku players call them in
    // your language; the game shows the hardest one a puzzle needs, beside
    // the board (a line of 180 pixels) and on printed puzzles.
    {N_("Naked single"), NakedSingles},
    {N_("Hidden single"), HiddenSingle},
    {N_("Pointing / box-line"), LockedCandidates},
    {N_("Naked pair"), [] { return NakedSubset(2); }},
    {N_("Hidden pair"), [] { return HiddenSubset(2); }},
    {N_("Naked triple"), [] { return NakedSubset(3); }},
    {N_("Hidden triple"), [] { return HiddenSubset(3); }},
    {N_("X-Wing"), [] { return Fish(2); }},
    {N_("Swordfish"), [] { return Fish(3); }},
    {N_("XY-Wing"), XYWing},
    {N_("XYZ-Wing"), XYZWing},
};
static_assert(std::size(Techniques) == TechniqueCount + 1, "a technique for every id of the levels table");

// Each technique's level by the levels table. The levels rise along the
// ladder, so the first technique above the level ends the climb.
constexpr std::array<int, TechniqueCount + 1> TechniqueLevels = [] {
    std::array<int, TechniqueCount + 1> levels{};
    for (int id = 0; id <= TechniqueCount; ++id)
        levels[size_t(id)] = LevelOfTechnique(id);
    return levels;
}();

} // namespace

const char* TechniqueName(int id)
{
    return id >= 1 && id <= TechniqueCount ? Techniques[id].name : "-";
}

const char* ShownTechniqueName(int id) { return _(TechniqueName(id)); }

int TechniqueLevel(int id)
{
    return id >= 1 && id <= TechniqueCount ? TechniqueLevels[size_t(id)] : 1;
}

int SolveStep(int level)
{
    // No technique finds anything on a full grid: every climb stops there
    // without trying them all.
    if (UnsolvedCells() == 0)
        return 0;
    const int allowed = std::max(level, 1); // the singles at any level
    // Unrolled, so that every call of the table is a direct one.
#pragma GCC unroll TechniqueCount
    for (int id = 1; id <= TechniqueCount; ++id) {
        if (TechniqueLevels[size_t(id)] > allowed)
            return 0;
        if (Techniques[id].apply())
            return id;
    }
    return 0;
}

int SolveToEnd(int level, int* hardest)
{
    int highest = 0;
    // Every productive step removes a candidate or places a digit, so the
    // loop ends after at most 81 * 10 steps.
    for (int id; (id = SolveStep(level)) != 0;)
        if (id > highest)
            highest = id;
    if (hardest)
        *hardest = highest;
    return UnsolvedCells();
}
