// The technique ladder, technique names and levels, and the loop that climbs
// the ladder until nothing more can be done.
#include "solver/solver.h"

namespace {

struct Technique {
    const char* name;
    int level;
};

// Indexed by technique id; entry 0 is unused.
constexpr Technique Techniques[TechniqueCount + 1] = {
    {"-", 1},
    {"Naked single", 1},
    {"Hidden single", 1},
    {"Pointing / box-line", 2},
    {"Naked pair", 2},
    {"Hidden pair", 2},
    {"Naked triple", 3},
    {"Hidden triple", 3},
    {"X-Wing", 3},
    {"Swordfish", 3},
    {"XY-Wing", 4},
    {"XYZ-Wing", 4},
};

} // namespace

const char* TechniqueName(int id)
{
    return id >= 1 && id <= TechniqueCount ? Techniques[id].name : "-";
}

int TechniqueLevel(int id)
{
    return id >= 1 && id <= TechniqueCount ? Techniques[id].level : 1;
}

int SolveStep(int level)
{
    if (NakedSingles())
        return 1;
    if (HiddenSingle())
        return 2;
    if (level < 2)
        return 0;
    if (LockedCandidates())
        return 3;
    if (NakedSubset(2))
        return 4;
    if (HiddenSubset(2))
        return 5;
    if (level < 3)
        return 0;
    if (NakedSubset(3))
        return 6;
    if (HiddenSubset(3))
        return 7;
    if (Fish(2))
        return 8;
    if (Fish(3))
        return 9;
    if (level < 4)
        return 0;
    if (XYWing())
        return 10;
    if (XYZWing())
        return 11;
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
    int unsolved = 0;
    for (const uint8_t digit : SolverGrid)
        unsolved += digit == 0;
    return unsolved;
}
