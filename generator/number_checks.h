// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of numeric option values that say plainly what is wrong, before the
// command line parser converts them.
#pragma once

#include <CLI/CLI.hpp>

// A whole number, possibly negative: "'abc' is not a number".
extern const CLI::Validator WholeNumber;
// A seed: a whole number 0 to 2^64 - 1, never wrapped or clamped.
extern const CLI::Validator SeedNumber;
// A puzzle number as typed: a whole number that fits 64 bits, never clamped;
// whether the file holds it is for the command to say.
extern const CLI::Validator PuzzleNumberArgument;
