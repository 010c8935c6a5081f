// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness check of the search, which takes clues away one cell at a
// time from givens with one known solution: any second solution differs from
// the known one in a cell just emptied, so that cell is the one to test.
#pragma once

#include <cstdint>

// True when no solution of the givens differs from the known solution in the
// cell, an empty cell of the givens.
bool NoOtherSolutionAt(const uint8_t givens[81], const uint8_t solution[81], int cell);
