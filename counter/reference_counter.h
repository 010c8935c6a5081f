// SPDX-License-Identifier: GPL-3.0-or-later
// The plain exact solution counter: the same answers as CountSolutions and
// HasSolutionAvoidingPair (counter.h) by a simpler, slower search. The tests
// check the band counter against it; CountSolutions asks it for the first of
// several solutions, so that a grid completed from a partial one is the same
// whichever counter runs.
#pragma once

#include <cstdint>

int ReferenceCountSolutions(const uint8_t givens[81], int limit, uint8_t* solution = nullptr);
// True when the givens have a solution in which cell does not hold digit;
// the search tries the placements of likely (a grid, or null) first.
bool ReferenceHasSolutionAvoiding(const uint8_t givens[81], int cell, int digit, const uint8_t* likely = nullptr);
// HasSolutionAvoidingPair's question (counter.h), as two of the above.
bool ReferenceHasSolutionAvoidingPair(const uint8_t givens[81], int a, int b, const uint8_t known[81]);
