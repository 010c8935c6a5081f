// X-Wing, Swordfish and fish of any size, one digit at a time: rows as base
// lines before columns, digits in increasing order, base line sets in
// increasing numeric order. The first set that removes something is applied.
#include <bit>

#include "app/board_tables.h"
#include "solver/cell_set.h"
#include "solver/solver.h"

int Fish(int n)
{
    if (n < 1 || n > 9)
        return 0;
    const uint16_t* first = &SubsetsBySize.sets[SubsetsBySize.start[n]];
    const uint16_t* last = &SubsetsBySize.sets[SubsetsBySize.start[n + 1]];
    for (int digit = 1; digit <= 9; ++digit) {
        const int bit = 1 << digit;
        for (int orientation = 0; orientation < 2; ++orientation) {
            // positions[k]: where base line k holds the digit, along the line.
            int positions[9];
            int holding = 0; // the base lines that hold the digit at all
            for (int k = 0; k < 9; ++k) {
                positions[k] = 0;
                const uint8_t* cells = UnitCells[orientation * 9 + k];
                for (int t = 0; t < 9; ++t)
                    if (CandidateGrid[cells[t]] & bit)
                        positions[k] |= 1 << t;
                if (positions[k])
                    holding |= 1 << k;
            }
            if (std::popcount(unsigned(holding)) < n)
                continue;
            for (const uint16_t* set = first; set != last; ++set) {
                if (*set & ~holding)
                    continue;
                int cover = 0;
                for (int lines = *set; lines; lines &= lines - 1)
                    cover |= positions[std::countr_zero(unsigned(lines))];
                if (PopCount[cover] != n)
                    continue;
                int removed = 0;
                for (int m = 0; m < 9; ++m) {
                    if (!(cover & (1 << m)))
                        continue;
                    const uint8_t* cells = UnitCells[(1 - orientation) * 9 + m];
                    for (int t = 0; t < 9; ++t)
                        if (!(*set & (1 << t)))
                            removed |= RemoveCandidates(cells[t], bit);
                }
                if (removed)
                    return 1;
            }
        }
    }
    return 0;
}
