// SPDX-License-Identifier: GPL-3.0-or-later
// Naked singles (every one met in a sweep) and hidden singles (one per call).
#include <bit>

#include "core/board_tables.h"
#include "solver/place_lanes.h"
#include "solver/solver.h"

int NakedSingles()
{
    int placed = 0;
    // Cells placed earlier in the sweep update later cells' masks at once, so
    // a single they create further on is placed in this same sweep. Only the
    // cells marked as maybe single are looked at, in cell order.
    CellSet& marked = DigitPlaces.maybeSingle;
    for (int from = 0;;) {
        const int cell = marked.FirstFrom(from);
        if (cell == 81)
            break;
        marked.Remove(cell);
        if (SolverGrid[cell] == 0 && PopCount[CandidateGrid[cell].bits] == 1) {
            PlaceDigit(cell, BitDigit[CandidateGrid[cell].bits]);
            placed = 1;
        }
        from = cell + 1;
    }
    return placed;
}

namespace {

// The digits with one place left in each unit of the kind, all nine units
// at once: single[index] holds the bits of a DigitSet, one lane a unit.
void DigitsWithOnePlace(int kind, uint16_t single[16])
{
    PlaceLanes low = {}, high = {};
    for (int digit = 1; digit <= 9; ++digit) {
        const uint16_t* places = DigitPlaces.places[kind][digit];
        const uint16_t bit = DigitSet::Of(digit).bits;
        low |= OnePlace(LoadLanes(places)) & bit;
        high |= OnePlace(LoadLanes(places + 8)) & bit;
    }
    StoreLanes(single, low);
    StoreLanes(single + 8, high);
}

} // namespace

int HiddenSingle()
{
    // Units of one kind at a time (rows, then columns, then boxes).
    for (int kind = 0; kind < 3; ++kind) {
        uint16_t single[16];
        DigitsWithOnePlace(kind, single);
        for (int index = 0; index < 9; ++index) {
            const DigitSet digits = DigitSet::FromBits(single[index]);
            if (digits.Empty())
                continue;
            const int digit = digits.Lowest(); // the lowest digit wins
            const int place = std::countr_zero(unsigned(DigitPlaces.places[kind][digit][index]));
            PlaceDigit(UnitCells[kind * 9 + index][place], digit);
            return 1;
        }
    }
    return 0;
}

int CountSingleCells()
{
    CellSet single{};
    DigitPlaces.maybeSingle.ForEach(
        [&single](int cell) { single.AddIf(cell, SolverGrid[cell] == 0 && PopCount[CandidateGrid[cell].bits] == 1); });
    for (int kind = 0; kind < 3; ++kind) {
        uint16_t digits[16];
        DigitsWithOnePlace(kind, digits);
        for (int index = 0; index < 9; ++index)
            DigitSet::FromBits(digits[index]).ForEach([&](int digit) {
                const int place = std::countr_zero(unsigned(DigitPlaces.places[kind][digit][index]));
                single.Add(UnitCells[kind * 9 + index][place]);
            });
    }
    return single.Count();
}
