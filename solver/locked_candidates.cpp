// Pointing (a box's candidates of a digit on one line) and box-line (a line's
// candidates of a digit inside one box). Every pointing pattern of the grid is
// tried before any box-line pattern; the first that removes something wins.
#include "app/board_tables.h"
#include "solver/solver.h"

namespace {

// Digits present in exactly one of three masks.
int InExactlyOne(int a, int b, int c)
{
    return (a | b | c) & ~((a & b) | (a & c) | (b & c));
}

int WhichHolds(const int parts[3], int bit)
{
    return (parts[0] & bit) ? 0 : (parts[1] & bit) ? 1 : 2;
}

// Removes the digit from the cells of a unit that fail the filter.
template <typename Keep>
int RemoveAlongUnit(int unit, int bit, Keep keep)
{
    int removed = 0;
    for (const uint8_t cell : UnitCells[unit])
        if (!keep(cell))
            removed |= RemoveCandidates(cell, bit);
    return removed;
}

int Pointing()
{
    for (int box = 0; box < 9; ++box) {
        const uint8_t* cells = UnitCells[18 + box];
        const int top = CellRow[cells[0]], left = CellCol[cells[0]];
        // The digits of each of the box's three rows and three columns.
        int rows[3], cols[3];
        for (int i = 0; i < 3; ++i) {
            rows[i] = CandidateGrid[cells[3 * i]] | CandidateGrid[cells[3 * i + 1]] | CandidateGrid[cells[3 * i + 2]];
            cols[i] = CandidateGrid[cells[i]] | CandidateGrid[cells[i + 3]] | CandidateGrid[cells[i + 6]];
        }
        const int oneRow = InExactlyOne(rows[0], rows[1], rows[2]);
        const int oneCol = InExactlyOne(cols[0], cols[1], cols[2]);
        const auto inBox = [box](int cell) { return CellBox[cell] == box; };
        for (int bit = 2; bit <= 512; bit <<= 1) {
            int removed = 0;
            if (oneRow & bit)
                removed |= RemoveAlongUnit(top + WhichHolds(rows, bit), bit, inBox);
            if (oneCol & bit)
                removed |= RemoveAlongUnit(9 + left + WhichHolds(cols, bit), bit, inBox);
            if (removed)
                return 1;
        }
    }
    return 0;
}

int BoxLine()
{
    for (int line = 0; line < 18; ++line) {
        const uint8_t* cells = UnitCells[line];
        // The digits of the line's three segments, one per box it crosses.
        int segments[3];
        for (int i = 0; i < 3; ++i)
            segments[i] = CandidateGrid[cells[3 * i]] | CandidateGrid[cells[3 * i + 1]] |
                          CandidateGrid[cells[3 * i + 2]];
        const int oneBox = InExactlyOne(segments[0], segments[1], segments[2]);
        if (!oneBox)
            continue;
        const bool isRow = line < 9;
        const auto onLine = [line, isRow](int cell) {
            return isRow ? CellRow[cell] == line : CellCol[cell] == line - 9;
        };
        for (int bit = 2; bit <= 512; bit <<= 1) {
            if (!(oneBox & bit))
                continue;
            const int box = CellBox[cells[3 * WhichHolds(segments, bit)]];
            if (RemoveAlongUnit(18 + box, bit, onLine))
                return 1;
        }
    }
    return 0;
}

} // namespace

int LockedCandidates()
{
    return Pointing() || BoxLine();
}
