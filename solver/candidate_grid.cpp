// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's working state and the primitives every technique goes through:
// loading a grid, placing a digit, removing candidates. Each keeps the digit
// places (DigitPlaces) in step with the candidate grid.
#include <array>
#include <cstring>

#include "core/board_tables.h"
#include "solver/place_lanes.h"
#include "solver/quiet_parts.h"
#include "solver/solver.h"

thread_local uint8_t SolverGrid[81];
thread_local DigitSet CandidateGrid[81];
thread_local DigitPlaceTable DigitPlaces;
thread_local std::vector<SolverChange>* SolverChangeLog = nullptr;

namespace {

// Runs of sixteen places (one kind and digit), combined lane by lane: loops
// the compiler turns into vector operations.
using Run = uint16_t[16];

inline void AndRun(uint16_t* run, const uint16_t* mask)
{
    StoreLanes(run, LoadLanes(run) & LoadLanes(mask));
    StoreLanes(run + 8, LoadLanes(run + 8) & LoadLanes(mask + 8));
}

// Marks the cell as one that may have a single candidate when it has.
inline void NoteIfSingle(int cell)
{
    DigitPlaces.maybeSingle.AddIf(cell, PopCount[CandidateGrid[cell].bits] == 1);
}

// Marks every cell that has a single candidate, and no other.
void NoteAllSingles()
{
    DigitPlaces.maybeSingle.Clear();
    std::fill(std::begin(DigitPlaces.quiet), std::end(DigitPlaces.quiet), 0);
    for (int cell = 0; cell < 81; ++cell)
        NoteIfSingle(cell);
}

// The cell's place along its box, in board table order.
inline int BoxPlace(int cell) { return (CellRow[cell] % 3) * 3 + CellCol[cell] % 3; }

// Where a cell sits, worked out once: its three places in DigitPlaces (as
// offsets into one digit's part of the table, places[0][digit]) with masks
// that clear them, and the first cell of its row and of its box.
struct CellGeometry {
    uint16_t placeOffset[3];
    uint16_t notPlace[3];
    uint8_t rowStart, col, boxStart, row;
};

constexpr int KindStride = 10 * 16; // from one kind to the next in DigitPlaces.places

// From a box's first cell to its k-th, in board table order.
constexpr uint8_t BoxOffset[9] = {0, 1, 2, 9, 10, 11, 18, 19, 20};

constexpr std::array<CellGeometry, 81> Geometry = [] {
    std::array<CellGeometry, 81> table{};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, col = cell % 9, box = (row / 3) * 3 + col / 3, boxPlace = (row % 3) * 3 + col % 3;
        CellGeometry& g = table[size_t(cell)];
        g.placeOffset[0] = uint16_t(row);
        g.placeOffset[1] = uint16_t(KindStride + col);
        g.placeOffset[2] = uint16_t(2 * KindStride + box);
        g.notPlace[0] = uint16_t(~(1 << col));
        g.notPlace[1] = uint16_t(~(1 << row));
        g.notPlace[2] = uint16_t(~(1 << boxPlace));
        g.rowStart = uint8_t(row * 9);
        g.col = uint8_t(col);
        g.boxStart = uint8_t((row - row % 3) * 9 + col - col % 3);
        g.row = uint8_t(row);
    }
    return table;
}();

// PeerPlaces[cell][kind]: what is left of a digit's places of the kind once
// the digit is placed in the cell: every place of the cell's row, column and
// box goes, since each of their cells is the cell or one of its peers.
struct PeerPlaceTable {
    alignas(32) Run keep[81][3];
};

PeerPlaceTable BuildPeerPlaces()
{
    PeerPlaceTable table{};
    for (int cell = 0; cell < 81; ++cell)
        for (int kind = 0; kind < 3; ++kind)
            for (int unit = 0; unit < 9; ++unit) {
                int keep = 511;
                for (int k = 0; k < 9; ++k) {
                    // The k-th cell of the unit, as the board tables number it.
                    const int box = unit, r = kind == 0 ? unit : kind == 1 ? k : (box / 3) * 3 + k / 3,
                              c = kind == 0 ? k : kind == 1 ? unit : (box % 3) * 3 + k % 3;
                    const int row = cell / 9, col = cell % 9;
                    if (r == row || c == col || (r / 3 == row / 3 && c / 3 == col / 3))
                        keep &= ~(1 << k);
                }
                table.keep[cell][kind][unit] = uint16_t(keep);
            }
    return table;
}

// Built from the geometry alone, before any board table exists.
const PeerPlaceTable PeerPlaces = BuildPeerPlaces();

// Takes the cell out of the places of the digits.
inline void ClearPlaces(int cell, DigitSet digits)
{
    const CellGeometry& g = Geometry[size_t(cell)];
    uint16_t* places = &DigitPlaces.places[0][0][0];
    (digits & DigitSet::All()).ForEach([&](int d) {
        uint16_t* digit = places + 16 * d;
        digit[g.placeOffset[0]] &= g.notPlace[0];
        digit[g.placeOffset[1]] &= g.notPlace[1];
        digit[g.placeOffset[2]] &= g.notPlace[2];
    });
}

// The digit places and the placed digits, read afresh from the two grids.
void RebuildPlaces()
{
    std::memset(&DigitPlaces, 0, sizeof DigitPlaces);
    NoteAllSingles();
    for (int cell = 0; cell < 81; ++cell) {
        DigitPlaces.unsolved += SolverGrid[cell] == 0;
        const int row = CellRow[cell], col = CellCol[cell], box = CellBox[cell];
        (CandidateGrid[cell] & DigitSet::All()).ForEach([&](int digit) {
            DigitPlaces.places[0][digit][row] |= uint16_t(1 << col);
            DigitPlaces.places[1][digit][col] |= uint16_t(1 << row);
            DigitPlaces.places[2][digit][box] |= uint16_t(1 << BoxPlace(cell));
        });
        if (SolverGrid[cell]) {
            const DigitSet digit = DigitSet::Of(SolverGrid[cell]);
            DigitPlaces.placed[row] |= digit;
            DigitPlaces.placed[9 + col] |= digit;
            DigitPlaces.placed[18 + box] |= digit;
        }
    }
}

// The digit goes from the candidates of the cell's peers (and the cell).
inline void ClearFromPeers(int cell, int digit)
{
    const CellGeometry& g = Geometry[size_t(cell)];
    const DigitSet gone = DigitSet::Of(digit);
    DigitSet* rowCells = CandidateGrid + g.rowStart;
    for (int k = 0; k < 9; ++k)
        rowCells[k] -= gone;
    DigitSet* colCells = CandidateGrid + g.col;
    for (int r = 0; r < 81; r += 9)
        colCells[r] -= gone;
    DigitSet* boxCells = CandidateGrid + g.boxStart;
    for (int r = 0; r < 27; r += 9)
        for (int c = 0; c < 3; ++c)
            boxCells[r + c] -= gone;
    NoteAllSingles();
}

// The same, for a digit of 1-9 with its places in step: only the cells that
// hold it as a candidate are visited.
inline void ClearFromPeersByPlaces(int cell, int digit)
{
    const CellGeometry& g = Geometry[size_t(cell)];
    const DigitSet gone = DigitSet::Of(digit);
    const uint16_t* places = DigitPlaces.places[0][digit];
    // The quiet parts the changed peers touch, gathered and cleared at once
    // (the digit's own are the caller's).
    uint64_t touched[QuietWords] = {};
    const auto clear = [gone, &touched](int peer) {
        CandidateGrid[peer] -= gone;
        NoteIfSingle(peer);
        for (int word = 0; word < QuietWords; ++word)
            touched[word] |= QuietByCell[size_t(peer)][size_t(word)];
    };
    for (unsigned bits = places[g.placeOffset[0]]; bits; bits &= bits - 1)
        clear(g.rowStart + __builtin_ctz(bits));
    for (unsigned bits = places[g.placeOffset[1]]; bits; bits &= bits - 1)
        clear(g.col + 9 * __builtin_ctz(bits));
    for (unsigned bits = places[g.placeOffset[2]]; bits; bits &= bits - 1)
        clear(g.boxStart + BoxOffset[__builtin_ctz(bits)]);
    for (int word = 0; word < QuietWords; ++word)
        DigitPlaces.quiet[word] &= ~touched[word];
}

// Loads givens that are all 1-9 and never two equal in a unit, all at once:
// the same state as placing them one by one. unitDigits: the digits each
// unit (rows, columns, boxes) holds, as the check for a clash found them.
void LoadValidGivens(const uint8_t grid[81], const DigitSet unitDigits[27])
{
    std::memcpy(SolverGrid, grid, sizeof SolverGrid);
    std::memcpy(DigitPlaces.placed, unitDigits, sizeof DigitPlaces.placed);
    DigitPlaces.maybeSingle.Clear();
    std::fill(std::begin(DigitPlaces.quiet), std::end(DigitPlaces.quiet), 0);
    DigitPlaces.unsolved = 0;
    alignas(32) Run filled[3] = {}; // by kind and unit: the places holding a digit
    alignas(32) Run open[10][3] = {};
    for (int digit = 1; digit <= 9; ++digit)
        for (int kind = 0; kind < 3; ++kind)
            for (int unit = 0; unit < 9; ++unit)
                open[digit][kind][unit] = 511;
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = grid[cell];
        if (digit == 0) {
            CandidateGrid[cell] = DigitSet::All() - (unitDigits[CellRow[cell]] | unitDigits[9 + CellCol[cell]] |
                                                     unitDigits[18 + CellBox[cell]]);
            NoteIfSingle(cell);
            ++DigitPlaces.unsolved;
            continue;
        }
        CandidateGrid[cell] = DigitSet{};
        for (int kind = 0; kind < 3; ++kind)
            AndRun(open[digit][kind], PeerPlaces.keep[cell][kind]);
        filled[0][CellRow[cell]] |= uint16_t(1 << CellCol[cell]);
        filled[1][CellCol[cell]] |= uint16_t(1 << CellRow[cell]);
        filled[2][CellBox[cell]] |= uint16_t(1 << BoxPlace(cell));
    }
    for (int kind = 0; kind < 3; ++kind)
        for (int digit = 0; digit <= 9; ++digit)
            for (int k = 0; k < 16; ++k)
                DigitPlaces.places[kind][digit][k] = uint16_t(open[digit][kind][k] & ~filled[kind][k]);
}

} // namespace

int InitSolver(const uint8_t grid[81])
{
    // Givens that load without a clash are loaded all at once; otherwise,
    // and when the change log is on, one by one, stopping at the clash.
    bool valid = !SolverChangeLog;
    DigitSet unitDigits[27] = {};
    for (int cell = 0; cell < 81 && valid; ++cell) {
        const int digit = grid[cell];
        if (digit == 0)
            continue;
        const int units[3] = {CellRow[cell], 9 + CellCol[cell], 18 + CellBox[cell]};
        for (const int unit : units) {
            valid &= digit <= 9 && !unitDigits[unit].Has(digit);
            unitDigits[unit].Add(digit);
        }
    }
    if (valid) {
        LoadValidGivens(grid, unitDigits);
        return 1;
    }
    for (int cell = 0; cell < 81; ++cell) {
        SolverGrid[cell] = 0;
        CandidateGrid[cell] = DigitSet::All();
    }
    std::memset(&DigitPlaces, 0, sizeof DigitPlaces);
    DigitPlaces.unsolved = 81;
    for (int kind = 0; kind < 3; ++kind)
        for (int digit = 1; digit <= 9; ++digit)
            for (int index = 0; index < 9; ++index)
                DigitPlaces.places[kind][digit][index] = 511;
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = grid[cell];
        if (digit == 0)
            continue;
        // A given loses its bit only to an earlier equal given that sees it;
        // anything outside 1-9 can never be placed either.
        if (digit > 9 || !CandidateGrid[cell].Has(digit))
            return 0;
        PlaceDigit(cell, digit);
    }
    return 1;
}

void PlaceDigit(int cell, int digit)
{
    if (SolverGrid[cell]) {
        // A digit placed over another: the units are read afresh.
        SolverGrid[cell] = uint8_t(digit);
        ClearFromPeers(cell, digit);
        CandidateGrid[cell] = DigitSet{};
        RebuildPlaces();
    } else {
        ClearPlaces(cell, CandidateGrid[cell]);
        Disturb(cell, CandidateGrid[cell] | DigitSet::Of(digit));
        SolverGrid[cell] = uint8_t(digit);
        DigitPlaces.unsolved -= digit != 0;
        if (digit >= 1 && digit <= 9) {
            ClearFromPeersByPlaces(cell, digit);
        } else {
            ClearFromPeers(cell, digit);
            std::fill(std::begin(DigitPlaces.quiet), std::end(DigitPlaces.quiet), 0);
        }
        CandidateGrid[cell] = DigitSet{};
        const DigitSet placed = DigitSet::Of(digit);
        DigitPlaces.placed[CellRow[cell]] |= placed;
        DigitPlaces.placed[9 + CellCol[cell]] |= placed;
        DigitPlaces.placed[18 + CellBox[cell]] |= placed;
        if (digit >= 1 && digit <= 9)
            for (int kind = 0; kind < 3; ++kind)
                AndRun(DigitPlaces.places[kind][digit], PeerPlaces.keep[cell][kind]);
    }
    if (SolverChangeLog)
        SolverChangeLog->push_back({uint8_t(cell), uint8_t(digit), true});
}

int RemoveCandidates(int cell, DigitSet digits)
{
    const DigitSet removed = CandidateGrid[cell] & digits;
    if (removed.Empty())
        return 0;
    CandidateGrid[cell] -= digits;
    ClearPlaces(cell, removed);
    NoteIfSingle(cell);
    Disturb(cell, removed);
    if (SolverChangeLog)
        (removed & DigitSet::All()).ForEach(
            [cell](int digit) { SolverChangeLog->push_back({uint8_t(cell), uint8_t(digit), false}); });
    return 1;
}

void LoadCells(const uint8_t grid[81], const DigitSet candidates[81])
{
    std::memcpy(SolverGrid, grid, sizeof SolverGrid);
    std::memcpy(CandidateGrid, candidates, sizeof CandidateGrid);
    RebuildPlaces();
}

void SetCandidates(int cell, DigitSet digits)
{
    Disturb(cell, CandidateGrid[cell] | digits);
    CandidateGrid[cell] = digits;
    NoteIfSingle(cell);
    const int row = CellRow[cell], col = CellCol[cell], box = CellBox[cell];
    for (int digit = 1; digit <= 9; ++digit) {
        uint16_t& inRow = DigitPlaces.places[0][digit][row];
        uint16_t& inCol = DigitPlaces.places[1][digit][col];
        uint16_t& inBox = DigitPlaces.places[2][digit][box];
        const bool has = digits.Has(digit);
        inRow = uint16_t(has ? inRow | (1 << col) : inRow & ~(1 << col));
        inCol = uint16_t(has ? inCol | (1 << row) : inCol & ~(1 << row));
        inBox = uint16_t(has ? inBox | (1 << BoxPlace(cell)) : inBox & ~(1 << BoxPlace(cell)));
    }
}

SolverState SaveSolver()
{
    SolverState state;
    std::memcpy(state.grid, SolverGrid, sizeof state.grid);
    std::memcpy(state.candidates, CandidateGrid, sizeof state.candidates);
    state.places = DigitPlaces;
    return state;
}

void LoadSolver(const SolverState& state)
{
    std::memcpy(SolverGrid, state.grid, sizeof state.grid);
    std::memcpy(CandidateGrid, state.candidates, sizeof state.candidates);
    DigitPlaces = state.places;
}
