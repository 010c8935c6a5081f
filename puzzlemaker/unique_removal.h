// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness check of the search, which takes clues away one cell at a
// time from givens with one known solution: any second solution differs from
// the known one in a cell just emptied, so that cell is the one to test.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/cell_set.h"

// What is known of the other solutions of givens drawn from one known
// solution, as the sets of cells where such a solution differs from the
// known one: the swappable rectangles of the known grid (two rows, two
// columns and two boxes whose corners hold two digits crosswise), and second
// solutions seen so far. The search asks again and again about givens that
// differ by a few clues (a trade tried with one pair and then another, every
// trade from one puzzle): a set kept here that misses every given and holds
// the cell asked about answers at once.
class SecondSolutions {
public:
    // Makes the sets those of known, forgetting what was kept for another
    // known solution; nothing changes for the same one.
    void For(const uint8_t known[81]);
    // Keeps the grid, a solution of the sudoku rules other than the known one.
    void Add(const uint8_t known[81], const uint8_t other[81]);
    // The first set kept that misses every given and holds cell a or b (a
    // solution of the givens differs from the known one there), or null.
    const CellSet* Answers(const CellSet& given, int a, int b) const;
    // True when the givens (the known grid's digits in the cells of given)
    // leave the empty cell its known digit alone, or leave that digit no
    // other place in one of the cell's units: every solution holds it there.
    bool ForcedBySingle(const CellSet& given, int cell) const;

private:
    bool started_ = false;
    uint8_t known_[81] = {};
    CellSet digitCells_[10] = {}; // the known grid's cells of each digit
    // The known grid's rectangles, about a quarter of the clues that must
    // stay answered without a search.
    std::vector<CellSet> rectangles_;
    // The latest grids' cells that differ from the known solution, oldest
    // overwritten first.
    static constexpr int Kept = 128;
    std::array<CellSet, Kept> differ_;
    int size_ = 0, next_ = 0;
};

// True when no solution of the givens differs from the known solution in
// cell a or b (the same cell for a clue alone), empty cells of the givens.
// The givens agree with the known solution: the quick answers rely on it.
// Second solutions found on the way are kept in seen, and what seen keeps for
// the solution answers when it can. When there is another solution and
// differ is not null, it receives the cells where one such solution differs
// from the known one: a clue in any of them rules that one out.
bool NoOtherSolutionAt(const uint8_t givens[81], const uint8_t solution[81], int a, int b, SecondSolutions& seen,
                       CellSet* differ = nullptr);
