// SPDX-License-Identifier: GPL-3.0-or-later
// Grids written as text in the puzzle maker's tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

using Grid = std::array<uint8_t, 81>;

// Cells row by row, 1-9 a digit and anything else empty; the cells after the
// end of the text are empty.
inline Grid Parse(const std::string& text)
{
    Grid grid{};
    for (size_t cell = 0; cell < 81 && cell < text.size(); ++cell)
        grid[cell] = uint8_t(text[cell] >= '1' && text[cell] <= '9' ? text[cell] - '0' : 0);
    return grid;
}
