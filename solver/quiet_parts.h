// SPDX-License-Identifier: GPL-3.0-or-later
// The searches above the singles look at the grid in parts (a unit, a box
// with its band and stack, a line with its band or stack, a digit), and a
// part where a search found nothing keeps finding nothing until a cell it
// depends on changes. DigitPlaces.quiet marks such parts, and the searches
// skip them: the first productive pattern in scan order stays the same.
// The primitives clear the marks a change touches. Internal to the solver.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "solver/solver.h"

// Where each search's marks lie in DigitPlaces.quiet: a word, and the bit of
// its first part.
struct QuietRange {
    int word, first;
    bool Has(int part) const { return DigitPlaces.quiet[word] >> (first + part) & 1; }
    void Set(int part) const { DigitPlaces.quiet[word] |= uint64_t(1) << (first + part); }
};
inline constexpr QuietRange QuietNakedPairs{0, 0};     // 27 units
inline constexpr QuietRange QuietNakedTriples{0, 27};  // 27 units
inline constexpr QuietRange QuietPointing{0, 54};      // 9 boxes, each with its band's rows and its stack's columns
inline constexpr QuietRange QuietHiddenPairs{1, 0};    // 27 units
inline constexpr QuietRange QuietHiddenTriples{1, 27}; // 27 units
inline constexpr QuietRange QuietBoxLine{2, 0};        // 18 lines, each with its band or stack
inline constexpr QuietRange QuietXWing{2, 18};         // digits 1-9 at bits 19-27
inline constexpr QuietRange QuietSwordfish{2, 28};     // digits 1-9 at bits 29-37

// The marks that a change to the cell's candidates clears (the digits'
// marks aside).
inline constexpr std::array<std::array<uint64_t, 3>, 81> QuietByCell = [] {
    std::array<std::array<uint64_t, 3>, 81> table{};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, col = cell % 9, box = (row / 3) * 3 + col / 3;
        uint64_t units = (uint64_t(1) << row) | (uint64_t(1) << (9 + col)) | (uint64_t(1) << (18 + box));
        uint64_t boxes = 0, lines = 0;
        for (int other = 0; other < 9; ++other) {
            if (other / 3 == row / 3 || other % 3 == col / 3)
                boxes |= uint64_t(1) << other; // its band's and its stack's boxes
            if (other / 3 == row / 3)
                lines |= uint64_t(1) << other; // its band's rows
            if (other / 3 == col / 3)
                lines |= uint64_t(1) << (9 + other); // its stack's columns
        }
        table[size_t(cell)] = {units | units << 27 | boxes << 54, units | units << 27, lines};
    }
    return table;
}();

// The marks of a search that reads every place of the digits of mask.
inline uint64_t QuietByDigits(int mask)
{
    const uint64_t digits = uint64_t(mask & FullMask);
    return digits << QuietXWing.first | digits << QuietSwordfish.first;
}

// Clears what a change to the cell's candidates of the digits of mask touches.
inline void Disturb(int cell, int mask)
{
    const std::array<uint64_t, 3>& clear = QuietByCell[size_t(cell)];
    DigitPlaces.quiet[0] &= ~clear[0];
    DigitPlaces.quiet[1] &= ~clear[1];
    DigitPlaces.quiet[2] &= ~(clear[2] | QuietByDigits(mask));
}
