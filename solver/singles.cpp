// SPDX-License-Identifier: GPL-3.0-or-later
// Naked singles (every one met in a sweep) and hidden singles (one per call).
#include <bit>

#include "core/board_tables.h"
#include "solver/place_lanes.h"
#include "solver/solver.h"

namespace {

// The first cell from `from` on whose candidates are one digit, or 81; eight
// cells at a time.
int NextSingleCell(int from)
{
    for (int base = from & ~7; base < 80; base += 8) {
        const PlaceLanes masks = LoadLanes(reinterpret_cast<const uint16_t*>(CandidateGrid + base));
        const PlaceLanes one = OnePlace(masks);
        uint64_t words[2];
        std::memcpy(words, &one, sizeof words);
        if (words[0] | words[1])
            for (int k = from > base ? from - base : 0; k < 8; ++k)
                if (one[k])
                    return base + k;
    }
    return from <= 80 && PopCount[CandidateGrid[80]] == 1 ? 80 : 81;
}

} // namespace

int NakedSingles()
{
    int placed = 0;
    // Cells placed earlier in the sweep update later cells' masks at once, so
    // a single they create further on is placed in this same sweep.
    for (int cell = NextSingleCell(0); cell < 81; cell = NextSingleCell(cell + 1))
        if (SolverGrid[cell] == 0) {
            PlaceDigit(cell, BitDigit[CandidateGrid[cell]]);
            placed = 1;
        }
    return placed;
}

int HiddenSingle()
{
    // Units of one kind at a time (rows, then columns, then boxes), all nine
    // at once: the digits with one place left in each.
    for (int kind = 0; kind < 3; ++kind) {
        PlaceLanes low = {}, high = {};
        for (int digit = 1; digit <= 9; ++digit) {
            const uint16_t* places = DigitPlaces.places[kind][digit];
            const uint16_t bit = uint16_t(1 << digit);
            low |= OnePlace(LoadLanes(places)) & bit;
            high |= OnePlace(LoadLanes(places + 8)) & bit;
        }
        uint16_t single[16];
        StoreLanes(single, low);
        StoreLanes(single + 8, high);
        for (int index = 0; index < 9; ++index) {
            if (!single[index])
                continue;
            const int digit = std::countr_zero(unsigned(single[index])); // the lowest digit wins
            const int place = std::countr_zero(unsigned(DigitPlaces.places[kind][digit][index]));
            PlaceDigit(UnitCells[kind * 9 + index][place], digit);
            return 1;
        }
    }
    return 0;
}
