// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands of numorragenerator, each run with its options once the
// command line has been read (command_options.cpp, the one place that reads
// it); the result is the process's exit status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle_file/levels.h"
#include "puzzlemaker/symmetry.h"

struct GenerateOptions {
    std::string dir = ".";
    int count = 500;
    uint64_t seed = 0;
    bool seeded = false;
    int jobs = 0;
    bool noWait = false;
    std::vector<std::string> levels;
    Symmetry symmetry = Symmetry::Rotate180;
};
int RunGenerate(const GenerateOptions& options); // also what runs without a subcommand

struct SolveOptions {
    std::vector<std::string> files;
    int level = LevelCount;
    bool steps = false;
    bool printSolution = false;
};
int RunSolve(const SolveOptions& options);

// Inspects the files in one report; puzzles met in several are named.
int RunInspect(const std::vector<std::string>& files);
// A report shows the first few problems of each kind in full and counts the
// rest, so that a file of a million bad records gives a readable report.
extern const int ProblemsShownPerKind;

struct ImportOptions {
    std::string list;
    std::string dir = ".";
    bool noWait = false;
};
int RunImport(const ImportOptions& options);

struct PrintOptions {
    std::vector<std::string> levels;
    int count = 6;
    std::vector<long long> numbers;
    int perPage = 4;
    std::string paper = "a4";
    bool solutions = false;
    uint64_t seed = 0;
    bool seeded = false;
    std::string out;
    std::string dir; // empty: where the game looks
};
int RunPrint(const PrintOptions& options);
