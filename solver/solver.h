// SPDX-License-Identifier: GPL-3.0-or-later
// The human-style logic solver: a candidate grid, the techniques ordered in a
// ladder (ladder.cpp), and a random grid filler. Cells are numbered 0-80
// (board tables). The working state is per thread, so a generator may grade
// on several threads.
// BuildBoardTables must have run before any of this is used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cell_set.h"
#include "core/digit_set.h"
#include "puzzle_file/levels.h"

extern thread_local uint8_t SolverGrid[81];
extern thread_local DigitSet CandidateGrid[81]; // the digits still possible in each cell

// The same candidates seen digit by digit, kept in step with the two grids by
// the functions below, for the techniques that look for where a digit can go.
struct DigitPlaceTable {
    // places[kind][digit][index]: bit k is set when the k-th cell (in board
    // table order) of unit kind * 9 + index has the digit as a candidate;
    // kinds 0 rows, 1 columns, 2 boxes. Indexes 9-15 stay 0, so that each
    // kind and digit fills one run of 16 for vector operations.
    alignas(32) uint16_t places[3][10][16];
    // placed[unit]: the digits the unit's cells hold.
    DigitSet placed[27];
    // Cells that may have one candidate left: every cell that has is among
    // them; the naked singles clear the others as they look.
    CellSet maybeSingle;
    // What the searches above the singles found nothing in, and what has
    // not changed since (see QuietParts); a change to a cell clears what
    // depends on it.
    uint64_t quiet[3];
    // The cells that hold no digit.
    int unsolved;
};
extern thread_local DigitPlaceTable DigitPlaces;

int InitSolver(const uint8_t grid[81]); // 1, or 0 when two givens clash
void PlaceDigit(int cell, int digit);
int RemoveCandidates(int cell, DigitSet digits); // 1 if any of the digits was a candidate
// Loads a working state cell by cell (digits 0-9, candidates): how tests set
// up a pattern; nothing is recorded in the change log.
void LoadCells(const uint8_t grid[81], const DigitSet candidates[81]);
// Sets one cell's candidates, for tests that build a pattern.
void SetCandidates(int cell, DigitSet digits);

// A copy of the working state, to take the ladder up again from where it was.
struct SolverState {
    uint8_t grid[81];
    DigitSet candidates[81];
    DigitPlaceTable places;
};
SolverState SaveSolver();
void LoadSolver(const SolverState& state);

// One change made to the working state: a digit placed in a cell, or one
// candidate digit removed from it.
struct SolverChange {
    uint8_t cell;  // 0-80
    uint8_t digit; // 1-9
    bool placed;   // false: an elimination
};
// While this points somewhere, PlaceDigit and RemoveCandidates append every
// change they make, in the order made; several digits removed from one cell in
// one call are appended lowest first. Null (the default) records nothing.
extern thread_local std::vector<SolverChange>* SolverChangeLog;

// The techniques; each returns 1 when it made progress.
int NakedSingles();
int HiddenSingle();
// The empty cells that a naked or a hidden single would fill on the working
// state as it is, each counted once.
int CountSingleCells();
int LockedCandidates();
int NakedSubset(int n);
int HiddenSubset(int n);
int Fish(int n);
int XYWing();
int XYZWing();

// Applies the first productive technique allowed at the level (1-4); returns
// its technique id, or 0 when none could do anything.
int SolveStep(int level);

// Repeats SolveStep (level) on the loaded working state until it returns 0.
// Returns the number of cells left unsolved (0: solved); hardest, when not
// null, receives the highest technique id any step returned (0 for none).
int SolveToEnd(int level, int* hardest);
// The cells of the working state that hold no digit.
inline int UnsolvedCells() { return DigitPlaces.unsolved; }

// Technique ids 1-TechniqueCount in ladder order; the levels table
// (puzzle_file/levels.h) says which level first allows each.
// The technique's name in English whatever the language: "Naked single";
// "-" for an unknown id. Where a player reads it, it is translated there
// (gettext: the names are the catalogue's texts).
const char* TechniqueName(int id);
// The same name in the reader's language, for the places a player reads it.
const char* ShownTechniqueName(int id);
int TechniqueLevel(int id); // the lowest level that allows it; 1 for an unknown id

// The grid filler: depth-first with a fresh random digit order per visit.
// The digits used so far in each row, column and box.
extern thread_local DigitSet FillRowDigits[9];
extern thread_local DigitSet FillColDigits[9];
extern thread_local DigitSet FillBoxDigits[9];
int FillGrid(uint8_t grid[81], int pos);
