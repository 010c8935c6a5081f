// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pseudo-random generator. There is one per thread (the game has
// one thread); it seeds itself from the time of day in milliseconds at its
// first use. Puzzle choice, Hint and the grid filler draw from it.
#pragma once

#include <cstdint>
#include <random>

using RandomEngine = std::mt19937_64;

RandomEngine& Random();
// A uniform draw from 0 to n - 1 (n >= 1).
int64_t RandomBelow(int64_t n);
// Only tests and the generator tool seed explicitly.
void SeedRandom(uint64_t seed);
// A seed for a run that no seed was given: another one every run, even for
// runs started in the same millisecond.
uint64_t FreshSeed();
