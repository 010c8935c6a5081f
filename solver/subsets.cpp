// Naked and hidden subsets of any size: units 0-26 in order, the sets of
// cells or digits in increasing numeric order; the first set that removes
// something is applied.
#include "app/board_tables.h"
#include "solver/cell_set.h"
#include "solver/solver.h"

namespace {

template <typename Visit>
void ForEachBit(int bits, Visit visit)
{
    for (; bits; bits &= bits - 1)
        visit(std::countr_zero(unsigned(bits)));
}

} // namespace

int NakedSubset(int n)
{
    if (n < 1 || n > 9)
        return 0;
    const uint16_t* first = &SubsetsBySize.sets[SubsetsBySize.start[n]];
    const uint16_t* last = &SubsetsBySize.sets[SubsetsBySize.start[n + 1]];
    for (int unit = 0; unit < 27; ++unit) {
        const uint8_t* cells = UnitCells[unit];
        int masks[9];
        // A set may use only unsolved cells of at most n candidates: any
        // other cell alone would push the union past n digits.
        int usable = 0;
        for (int k = 0; k < 9; ++k) {
            masks[k] = CandidateGrid[cells[k]];
            if (SolverGrid[cells[k]] == 0 && PopCount[masks[k]] <= n)
                usable |= 1 << k;
        }
        if (std::popcount(unsigned(usable)) < n)
            continue;
        for (const uint16_t* set = first; set != last; ++set) {
            if (*set & ~usable)
                continue;
            int digits = 0;
            ForEachBit(*set, [&](int k) { digits |= masks[k]; });
            if (PopCount[digits] != n)
                continue;
            int removed = 0;
            for (int k = 0; k < 9; ++k)
                if (!(*set & (1 << k)))
                    removed |= RemoveCandidates(cells[k], digits);
            if (removed)
                return 1;
        }
    }
    return 0;
}

int HiddenSubset(int n)
{
    if (n < 1 || n > 9)
        return 0;
    const uint16_t* first = &SubsetsBySize.sets[SubsetsBySize.start[n]];
    const uint16_t* last = &SubsetsBySize.sets[SubsetsBySize.start[n + 1]];
    for (int unit = 0; unit < 27; ++unit) {
        const uint8_t* cells = UnitCells[unit];
        int placed = 0;
        int positions[10] = {}; // positions[d]: where digit d is a candidate
        for (int k = 0; k < 9; ++k) {
            placed |= 1 << SolverGrid[cells[k]];
            ForEachBit(CandidateGrid[cells[k]], [&](int d) { positions[d] |= 1 << k; });
        }
        placed &= FullMask; // an empty cell adds bit 0, which is no digit
        for (const uint16_t* set = first; set != last; ++set) {
            const int digits = *set << 1;
            if (digits & placed)
                continue;
            int where = 0;
            ForEachBit(digits, [&](int d) { where |= positions[d]; });
            if (PopCount[where] != n)
                continue;
            int removed = 0;
            ForEachBit(where, [&](int k) {
                removed |= RemoveCandidates(cells[k], CandidateGrid[cells[k]] & ~digits);
            });
            if (removed)
                return 1;
        }
    }
    return 0;
}
