// SPDX-License-Identifier: GPL-3.0-or-later
// Pointing (a box's candidates of a digit on one line) and box-line (a line's
// candidates of a digit inside one box). Every pointing pattern of the grid is
// tried before any box-line pattern; the first that removes something wins.
#include "core/board_tables.h"
#include "solver/quiet_parts.h"
#include "solver/solver.h"

namespace {

// The digits of each third of every line: RowThird[r][i] covers the cells of
// row r in columns 3i..3i+2, ColThird[c][i] those of column c in rows
// 3i..3i+2. A third is where a line crosses a box.
struct Thirds {
    DigitSet row[9][3];
    DigitSet col[9][3];
};

Thirds ReadThirds()
{
    Thirds thirds;
    for (int r = 0; r < 9; ++r)
        for (int i = 0; i < 3; ++i) {
            const DigitSet* cells = CandidateGrid + 9 * r + 3 * i;
            thirds.row[r][i] = cells[0] | cells[1] | cells[2];
        }
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 9; ++c) {
            const DigitSet* cells = CandidateGrid + 27 * i + c;
            thirds.col[c][i] = cells[0] | cells[9] | cells[18];
        }
    return thirds;
}

// Removes the digit from the cells of a unit that fail the filter; the caller
// knows that one of them holds it.
template <typename Keep>
void RemoveAlongUnit(int unit, DigitSet digit, Keep keep)
{
    for (const uint8_t cell : UnitCells[unit])
        if (!keep(cell))
            RemoveCandidates(cell, digit);
}

// Pointing and box-line work on all nine digits at once, as digit sets: of
// the digits a pattern holds for, the lowest is the one the scan meets first.

int Pointing(const Thirds& thirds)
{
    return ScanParts(&QuietPointing, 0, 8, [&thirds](int box) {
        const int band = box / 3, stack = box % 3;
        // The box's three rows and three columns.
        const DigitSet* rowThirds[3] = {thirds.row[3 * band], thirds.row[3 * band + 1], thirds.row[3 * band + 2]};
        const DigitSet* colThirds[3] = {thirds.col[3 * stack], thirds.col[3 * stack + 1], thirds.col[3 * stack + 2]};
        const DigitSet rows[3] = {rowThirds[0][stack], rowThirds[1][stack], rowThirds[2][stack]};
        const DigitSet cols[3] = {colThirds[0][band], colThirds[1][band], colThirds[2][band]};
        // Digits held in one row (column) of the box only that the rest of
        // that row (column) holds too.
        DigitSet fromRow[3], fromCol[3];
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            fromRow[i] = (rows[i] - (rows[j] | rows[k])) & (rowThirds[i][(stack + 1) % 3] | rowThirds[i][(stack + 2) % 3]);
            fromCol[i] = (cols[i] - (cols[j] | cols[k])) & (colThirds[i][(band + 1) % 3] | colThirds[i][(band + 2) % 3]);
        }
        const DigitSet any = fromRow[0] | fromRow[1] | fromRow[2] | fromCol[0] | fromCol[1] | fromCol[2];
        if (any.Empty())
            return false;
        const DigitSet digit = any.LowestOnly();
        const auto inBox = [box](int cell) { return CellBox[cell] == box; };
        for (int i = 0; i < 3; ++i)
            if ((fromRow[i] & digit).Any())
                RemoveAlongUnit(3 * band + i, digit, inBox);
        for (int i = 0; i < 3; ++i)
            if ((fromCol[i] & digit).Any())
                RemoveAlongUnit(9 + 3 * stack + i, digit, inBox);
        return true;
    });
}

int BoxLine(const Thirds& thirds)
{
    return ScanParts(&QuietBoxLine, 0, 17, [&thirds](int line) {
        const bool isRow = line < 9;
        const int index = isRow ? line : line - 9;
        const DigitSet* segments = isRow ? thirds.row[index] : thirds.col[index];
        // The box's other two lines of the same direction.
        const int first = index - index % 3;
        const DigitSet* others[2] = {};
        for (int other = first, n = 0; other < first + 3; ++other)
            if (other != index)
                others[n++] = isRow ? thirds.row[other] : thirds.col[other];
        // Digits held in one third of the line only that the rest of that
        // third's box holds too.
        DigitSet fromThird[3];
        for (int t = 0; t < 3; ++t)
            fromThird[t] = (segments[t] - (segments[(t + 1) % 3] | segments[(t + 2) % 3])) & (others[0][t] | others[1][t]);
        const DigitSet any = fromThird[0] | fromThird[1] | fromThird[2];
        if (any.Empty())
            return false;
        const DigitSet digit = any.LowestOnly();
        const int third = (fromThird[0] & digit).Any() ? 0 : (fromThird[1] & digit).Any() ? 1 : 2;
        const int box = isRow ? (index / 3) * 3 + third : third * 3 + index / 3;
        RemoveAlongUnit(18 + box, digit, [isRow, index](int cell) {
            return isRow ? CellRow[cell] == index : CellCol[cell] == index;
        });
        return true;
    });
}

} // namespace

int LockedCandidates()
{
    // Nothing changes until a pattern removes something, and then the search
    // ends: the thirds read once serve the whole search.
    constexpr uint64_t AllPointing = uint64_t(511) << QuietPointing.first,
                       AllBoxLine = ((uint64_t(1) << 18) - 1) << QuietBoxLine.first;
    if ((DigitPlaces.quiet[QuietPointing.word] & AllPointing) == AllPointing &&
        (DigitPlaces.quiet[QuietBoxLine.word] & AllBoxLine) == AllBoxLine)
        return 0;
    const Thirds thirds = ReadThirds();
    return Pointing(thirds) || BoxLine(thirds);
}
