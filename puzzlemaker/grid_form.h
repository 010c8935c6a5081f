// SPDX-License-Identifier: GPL-3.0-or-later
// The canonical form of a solution grid under the moves that turn one Sudoku
// grid into another without changing what it is: relabelling the digits,
// swapping rows within a band, bands, columns within a stack, stacks, and
// transposing. Two grids have the same form exactly when one is the other in
// disguise, so the form tells how many different grids a set of puzzles
// stands on. Cells are numbered 0-80 (row-major), digits 1-9.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "puzzlemaker/digest_table.h"
#include "puzzlemaker/puzzle_digest.h"

struct GridForm {
    // Row by row, the digits of one row packed four bits each, first cell
    // highest: comparing two forms row by row compares their cells in order.
    std::array<uint64_t, 9> rows{};
    auto operator<=>(const GridForm&) const = default;
    // The form as a grid.
    std::array<uint8_t, 81> Cells() const;
};

struct GridFormHash {
    size_t operator()(const GridForm& form) const;
};

// The least grid, cell by cell, among all the disguises of a full valid
// grid, with its digits relabelled in order of first appearance (so that its
// first row reads 1 to 9).
GridForm CanonicalGridForm(const uint8_t grid[81]);

// True when the 81 digits are a full valid grid: each of 1-9 once in every
// row, column and box.
bool IsSolutionGrid(const uint8_t grid[81]);

// The solution grids of a set of puzzles grouped by their canonical form.
// Only a fingerprint of each form is kept, so that memory stays small per
// record.
class GridFamilies {
public:
    // Counts the grid (a full valid one); true when no grid added before has
    // its form.
    bool Add(const uint8_t grid[81]);
    // The same for a grid whose form is known: one form may be counted in
    // several tallies.
    bool Add(const GridForm& form);
    // The same for a form by its digest (DigestOf), which Prefetch names
    // ahead of the Add: a tally of millions waits for its memory, not for
    // the form, when the form is found a while before it is counted.
    static PuzzleDigest DigestOf(const GridForm& form);
    void Prefetch(const PuzzleDigest& formDigest) const { families_.Prefetch(formDigest); }
    bool Add(const PuzzleDigest& formDigest);
    int64_t Records() const { return records_; }
    int64_t Distinct() const { return int64_t(families_.Size()); }
    int64_t LargestFamily() const { return largest_; }
    // "500 distinct among 500 records, largest family 1".
    std::string Summary() const;
    // The same words for any such tally.
    static std::string Summary(int64_t distinct, int64_t records, int64_t largest);

private:
    DigestTable<int64_t> families_; // records by the digest of their form
    int64_t records_ = 0;
    int64_t largest_ = 0;
};
