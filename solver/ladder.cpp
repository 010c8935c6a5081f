// SPDX-License-Identifier: GPL-3.0-or-later
// The technique ladder, technique names and levels, and the loop that climbs
// the ladder until nothing more can be done.
#include "solver/solver.h"

#include <algorithm>

#include "core/translation.h"

namespace {

struct Technique {
    const char* name;
    int level;        // the lowest level that allows it
    int (*apply)();   // 1 when it made progress
};

// The ladder: indexed by technique id, climbed in this order; entry 0 is unused.
constexpr Technique Techniques[TechniqueCount + 1] = {
    {"-", 1, nullptr},
    // TRANSLATORS: the solving techniques, as Sudoku players call them in
    // your language; the game shows the hardest one a puzzle needs.
    {N_("Naked single"), 1, NakedSingles},
    {N_("Hidden single"), 1, HiddenSingle},
    {N_("Pointing / box-line"), 2, LockedCandidates},
    {N_("Naked pair"), 2, [] { return NakedSubset(2); }},
    {N_("Hidden pair"), 2, [] { return HiddenSubset(2); }},
    {N_("Naked triple"), 3, [] { return NakedSubset(3); }},
    {N_("Hidden triple"), 3, [] { return HiddenSubset(3); }},
    {N_("X-Wing"), 3, [] { return Fish(2); }},
    {N_("Swordfish"), 3, [] { return Fish(3); }},
    {N_("XY-Wing"), 4, XYWing},
    {N_("XYZ-Wing"), 4, XYZWing},
};

// The levels rise along the ladder, so the first technique above the level
// ends the climb.
constexpr bool LevelsRise()
{
    for (int id = 2; id <= TechniqueCount; ++id)
        if (Techniques[id].level < Techniques[id - 1].level)
            return false;
    return true;
}
static_assert(LevelsRise());

} // namespace

const char* TechniqueName(int id)
{
    return id >= 1 && id <= TechniqueCount ? _(Techniques[id].name) : "-";
}

int TechniqueLevel(int id)
{
    return id >= 1 && id <= TechniqueCount ? Techniques[id].level : 1;
}

int SolveStep(int level)
{
    const int allowed = std::max(level, 1); // the singles at any level
    // Unrolled, so that every call of the table is a direct one.
#pragma GCC unroll 11
    for (int id = 1; id <= TechniqueCount; ++id) {
        if (Techniques[id].level > allowed)
            return 0;
        if (Techniques[id].apply())
            return id;
    }
    return 0;
}

int UnsolvedCells()
{
    int unsolved = 0;
    for (const uint8_t digit : SolverGrid)
        unsolved += digit == 0;
    return unsolved;
}

int SolveToEnd(int level, int* hardest)
{
    int highest = 0;
    // Every productive step removes a candidate or places a digit, so the
    // loop ends after at most 81 * 10 steps.
    // No technique finds anything on a full grid: the climb stops there.
    for (int id; UnsolvedCells() != 0 && (id = SolveStep(level)) != 0;)
        if (id > highest)
            highest = id;
    if (hardest)
        *hardest = highest;
    return UnsolvedCells();
}
