// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness check of the search, which takes clues away one cell at a
// time from givens with one known solution: any second solution differs from
// the known one in a cell just emptied, so that cell is the one to test.
#pragma once

#include <array>
#include <cstdint>

#include "core/cell_set.h"

// Second solutions seen so far on one known solution, each kept as the set
// of cells where it differs from the known one. The search asks again and
// again about givens that differ by a few clues (a trade tried with one pair
// and then another, every trade from one puzzle): a grid seen before that
// keeps every given and differs in the cell asked about answers at once.
class SecondSolutions {
public:
    // Forgets them all (for another known solution).
    void Clear() { size_ = next_ = 0; }
    // Keeps the grid, a solution of the sudoku rules other than the known one.
    void Add(const uint8_t known[81], const uint8_t other[81]);
    // True when a grid kept solves the givens (differs from the known
    // solution in empty cells only) and differs from it in cell a or b.
    bool Answers(const uint8_t givens[81], int a, int b) const;

private:
    // The latest grids' cells that differ from the known solution, oldest
    // overwritten first.
    static constexpr int Kept = 128;
    std::array<CellSet, Kept> differ_;
    int size_ = 0, next_ = 0;
};

// True when no solution of the givens differs from the known solution in
// cell a or b (the same cell for a clue alone), empty cells of the givens.
// The givens agree with the known solution: the quick answers rely on it.
// Second solutions found on the way are kept in seen, and those kept there
// answer when they can.
bool NoOtherSolutionAt(const uint8_t givens[81], const uint8_t solution[81], int a, int b, SecondSolutions& seen);
