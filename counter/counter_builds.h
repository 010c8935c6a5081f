// SPDX-License-Identifier: GPL-3.0-or-later
// The builds of the exact solution counter (counter.cpp): one for any
// processor and, on x86-64, one each for AVX2 and AVX-512, which
// CountSolutions and HasSolutionAvoidingPair pick from when the program starts.
// Tests and benchmarks run each one this processor has.
#pragma once

#include <cstdint>
#include <vector>

enum class CounterPath { Portable, Avx2, Avx512 };

// The builds this processor runs, the portable one first.
std::vector<CounterPath> CounterPathsHere();
const char* CounterPathName(CounterPath path); // "portable", "AVX2", "AVX-512"

// CountSolutions and HasSolutionAvoidingPair on one build; with limit 1 the
// first solution is this build's own.
int CountSolutionsOn(CounterPath path, const uint8_t givens[81], int limit, uint8_t* solution = nullptr);
bool HasSolutionAvoidingPairOn(CounterPath path, const uint8_t givens[81], int a, int b, const uint8_t known[81],
                               uint8_t* found = nullptr);
