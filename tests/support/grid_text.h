// SPDX-License-Identifier: GPL-3.0-or-later
// Grids written as text in the puzzle maker's tests and benchmarks, and the
// lists of puzzles they read (tests/data, the public puzzle sets).
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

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

// The grids of a puzzle list: one puzzle a line, in the files of puzzles and
// solutions followed by a space and its solution; a line starting with '#' is
// a comment. From column 0 the puzzles, from column 82 the solutions; a line
// too short for the 81 cells from there is passed over. None when the file
// cannot be read.
inline std::vector<Grid> ReadGrids(const std::string& path, size_t column = 0)
{
    std::vector<Grid> grids;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.size() >= column + 81 && line[0] != '#')
            grids.push_back(Parse(line.substr(column, 81)));
    return grids;
}

// What the puzzle maker starts from: a full grid emptied at random until
// 24-43 clues are left.
template <class Random> void ThinAtRandom(Grid& grid, Random& random)
{
    const int keep = 24 + int(random() % 20);
    for (int emptied = 0; emptied < 81 - keep;) {
        const size_t cell = random() % 81;
        emptied += grid[cell] != 0;
        grid[cell] = 0;
    }
}
