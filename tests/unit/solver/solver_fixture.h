// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for setting up candidate patterns on the solver's working grid and
// reading back, in order, the changes a technique made.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_tables.h"
#include "solver/solver.h"

// A solved grid, row by row.
inline constexpr std::string_view Solution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Unit numbers as the board tables count them (all 0-based).
inline int Row(int r) { return r; }
inline int Col(int c) { return 9 + c; }
inline int Box(int b) { return 18 + b; }

inline DigitSet MaskOf(std::initializer_list<int> digits)
{
    DigitSet set{};
    for (const int d : digits)
        set.Add(d);
    return set;
}

// How a failed expectation shows a set of digits: {2,7}.
inline void PrintTo(DigitSet set, std::ostream* out)
{
    *out << '{';
    const char* comma = "";
    set.ForEach([&](int digit) {
        *out << comma << digit;
        comma = ",";
    });
    *out << '}';
}

// A technique's result and its changes written as the solve command writes
// them: "r<row>c<col>=<digit>" or "r<row>c<col>-<digit>", rows and columns 1-9.
struct Outcome {
    int result;
    std::string changes;
};

inline std::string Describe(const std::vector<SolverChange>& changes)
{
    std::string text;
    for (const SolverChange& change : changes) {
        if (!text.empty())
            text += ' ';
        text += 'r' + std::to_string(change.cell / 9 + 1) + 'c' + std::to_string(change.cell % 9 + 1);
        text += change.placed ? '=' : '-';
        text += std::to_string(change.digit);
    }
    return text;
}

inline Outcome Record(const std::function<int()>& technique)
{
    std::vector<SolverChange> changes;
    SolverChangeLog = &changes;
    const int result = technique();
    SolverChangeLog = nullptr;
    return {result, Describe(changes)};
}

using Snapshot = std::array<int, 162>;

inline Snapshot TakeSnapshot()
{
    Snapshot state{};
    for (int cell = 0; cell < 81; ++cell) {
        state[cell] = SolverGrid[cell];
        state[81 + cell] = CandidateGrid[cell].bits;
    }
    return state;
}

// True when DigitPlaces says what the two grids say, cell by cell.
inline bool DigitPlacesAgree()
{
    DigitPlaceTable expected{};
    for (int unit = 0; unit < 27; ++unit)
        for (int k = 0; k < 9; ++k) {
            const int cell = UnitCells[unit][k];
            for (int digit = 1; digit <= 9; ++digit)
                if (CandidateGrid[cell].Has(digit))
                    expected.places[unit / 9][digit][unit % 9] |= uint16_t(1 << k);
            if (SolverGrid[cell])
                expected.placed[unit].Add(SolverGrid[cell]);
        }
    if (DigitPlaces.unsolved != int(std::count(SolverGrid, SolverGrid + 81, 0)))
        return false;
    // Every cell with one candidate left is marked as such.
    for (int cell = 0; cell < 81; ++cell)
        if (CandidateGrid[cell].Count() == 1 && !DigitPlaces.maybeSingle.Has(cell))
            return false;
    return std::memcmp(expected.places, DigitPlaces.places, sizeof expected.places) == 0 &&
           std::memcmp(expected.placed, DigitPlaces.placed, sizeof expected.placed) == 0;
}

class SolverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildBoardTables(); }
    void SetUp() override { ASSERT_EQ(Load(""), 1); }
    void TearDown() override { SolverChangeLog = nullptr; }

public:
    // Pattern builders, also for the setup functions outside a test body.
    // Loads 81 characters (digits, "." or "0" for empty); "" loads an empty grid.
    static int Load(std::string_view givens)
    {
        uint8_t grid[81] = {};
        for (size_t i = 0; i < givens.size() && i < 81; ++i)
            grid[i] = givens[i] >= '1' && givens[i] <= '9' ? uint8_t(givens[i] - '0') : 0;
        return InitSolver(grid);
    }
    static void SetCandidates(int cell, std::initializer_list<int> digits) { ::SetCandidates(cell, MaskOf(digits)); }
    // Removes the digit from every cell of the unit except at the positions kept
    // (0-8 along the unit in board-table order).
    static void KeepDigitOnlyAt(int digit, int unit, std::initializer_list<int> kept)
    {
        int keep = 0;
        for (const int k : kept)
            keep |= 1 << k;
        for (int k = 0; k < 9; ++k)
            if (!(keep & (1 << k)))
                ::SetCandidates(UnitCells[unit][k], CandidateGrid[UnitCells[unit][k]] - DigitSet::Of(digit));
    }
    static void RemoveDigitFrom(int digit, std::initializer_list<int> cells)
    {
        for (const int cell : cells)
            ::SetCandidates(cell, CandidateGrid[cell] - DigitSet::Of(digit));
    }

    // Calls the technique once for each list of changes: every call finds
    // something (1) and makes exactly those changes, in that order.
    static void ExpectProductiveCalls(const std::function<int()>& technique, const std::vector<std::string>& calls)
    {
        for (size_t call = 0; call < calls.size(); ++call) {
            SCOPED_TRACE("call " + std::to_string(call + 1));
            const Outcome outcome = Record(technique);
            EXPECT_EQ(outcome.result, 1);
            EXPECT_EQ(outcome.changes, calls[call]);
        }
    }

    // One more call finds nothing (0) and leaves both grids as they were.
    static void ExpectNothingFound(const std::function<int()>& technique)
    {
        const Snapshot before = TakeSnapshot();
        EXPECT_EQ(technique(), 0);
        EXPECT_EQ(TakeSnapshot(), before);
    }
};
