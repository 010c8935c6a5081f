// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solution counter behind every uniqueness question: how many
// solutions a grid of givens has (up to a limit), and whether a solution
// avoids a known one in either of two cells. Cells are numbered 0-80
// (row-major), digits 1-9, 0 for an empty cell.
#pragma once

#include <cstdint>

// Counts the solutions of a grid of givens (0 = empty), stopping at limit.
// A grid whose givens clash has none. When solution is not null and at least
// one solution exists, it receives the first one found; with limit 1, the
// first in the order of the plain search of reference_counter.h, so that
// a grid completed from a partial one does not change with the counter.
int CountSolutions(const uint8_t givens[81], int limit, uint8_t* solution = nullptr);
// True when the givens have a solution that differs from known (a full
// grid) in cell a or in cell b (empty cells, perhaps the same one): with known
// the solution, whether removing the clues of a and b leaves it the only one.
// Both cells are asked on one loading of the givens, which is quicker than
// two questions; the search tries known's placements first. When found is
// not null and there is such a solution, found receives it.
bool HasSolutionAvoidingPair(const uint8_t givens[81], int a, int b, const uint8_t known[81],
                             uint8_t* found = nullptr);
