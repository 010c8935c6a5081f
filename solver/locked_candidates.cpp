// SPDX-License-Identifier: GPL-3.0-or-later
// Pointing (a box's candidates of a digit on one line) and box-line (a line's
// candidates of a digit inside one box). Every pointing pattern of the grid is
// tried before any box-line pattern; the first that removes something wins.
#include "core/board_tables.h"
#include "solver/solver.h"

namespace {

// The digits of each third of every line: RowThird[r][i] covers the cells of
// row r in columns 3i..3i+2, ColThird[c][i] those of column c in rows
// 3i..3i+2. A third is where a line crosses a box.
struct Thirds {
    int row[9][3];
    int col[9][3];
};

Thirds ReadThirds()
{
    Thirds thirds{};
    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9, c = cell % 9;
        thirds.row[r][c / 3] |= CandidateGrid[cell];
        thirds.col[c][r / 3] |= CandidateGrid[cell];
    }
    return thirds;
}

// Digits present in exactly one of three masks.
int InExactlyOne(const int parts[3])
{
    return (parts[0] | parts[1] | parts[2]) & ~((parts[0] & parts[1]) | (parts[0] & parts[2]) | (parts[1] & parts[2]));
}

int WhichHolds(const int parts[3], int bit)
{
    return (parts[0] & bit) ? 0 : (parts[1] & bit) ? 1 : 2;
}

// The two thirds of three that are not the given one, together.
int OtherTwo(const int parts[3], int except)
{
    return parts[(except + 1) % 3] | parts[(except + 2) % 3];
}

// Removes the digit from the cells of a unit that fail the filter; the caller
// knows that one of them holds it.
template <typename Keep>
void RemoveAlongUnit(int unit, int bit, Keep keep)
{
    for (const uint8_t cell : UnitCells[unit])
        if (!keep(cell))
            RemoveCandidates(cell, bit);
}

int Pointing(const Thirds& thirds)
{
    for (int box = 0; box < 9; ++box) {
        const int band = box / 3, stack = box % 3;
        // The box's three rows and three columns, as digit masks.
        const int rows[3] = {thirds.row[3 * band][stack], thirds.row[3 * band + 1][stack],
                             thirds.row[3 * band + 2][stack]};
        const int cols[3] = {thirds.col[3 * stack][band], thirds.col[3 * stack + 1][band],
                             thirds.col[3 * stack + 2][band]};
        const int oneRow = InExactlyOne(rows), oneCol = InExactlyOne(cols);
        const auto inBox = [box](int cell) { return CellBox[cell] == box; };
        for (int bit = 2; bit <= 512; bit <<= 1) {
            bool removed = false;
            if (oneRow & bit) {
                const int r = 3 * band + WhichHolds(rows, bit);
                if (OtherTwo(thirds.row[r], stack) & bit) {
                    RemoveAlongUnit(r, bit, inBox);
                    removed = true;
                }
            }
            if (oneCol & bit) {
                const int c = 3 * stack + WhichHolds(cols, bit);
                if (OtherTwo(thirds.col[c], band) & bit) {
                    RemoveAlongUnit(9 + c, bit, inBox);
                    removed = true;
                }
            }
            if (removed)
                return 1;
        }
    }
    return 0;
}

int BoxLine(const Thirds& thirds)
{
    for (int line = 0; line < 18; ++line) {
        const bool isRow = line < 9;
        const int index = isRow ? line : line - 9;
        const int* segments = isRow ? thirds.row[index] : thirds.col[index];
        const int oneBox = InExactlyOne(segments);
        for (int bit = 2; bit <= 512; bit <<= 1) {
            if (!(oneBox & bit))
                continue;
            const int third = WhichHolds(segments, bit);
            // The box's other two lines of the same direction, at that third.
            const int first = index - index % 3;
            int rest = 0;
            for (int other = first; other < first + 3; ++other)
                if (other != index)
                    rest |= isRow ? thirds.row[other][third] : thirds.col[other][third];
            if (!(rest & bit))
                continue;
            const int box = isRow ? (index / 3) * 3 + third : third * 3 + index / 3;
            RemoveAlongUnit(18 + box, bit, [isRow, index](int cell) {
                return isRow ? CellRow[cell] == index : CellCol[cell] == index;
            });
            return 1;
        }
    }
    return 0;
}

} // namespace

int LockedCandidates()
{
    // Nothing changes until a pattern removes something, and then the search
    // ends: the thirds read once serve the whole search.
    const Thirds thirds = ReadThirds();
    return Pointing(thirds) || BoxLine(thirds);
}
