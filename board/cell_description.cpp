// SPDX-License-Identifier: GPL-3.0-or-later
// Cells in words, for screen readers: the board's 81 accessible cells are
// named with them and its description tells the selected cell after every
// drawing; what an action did is said in the same words.
#include "state/game_state.h"
#include "board/board.h"

namespace {

const char* KindOf(int cell)
{
    switch (CellState[cell]) {
    case Given: return "given";
    case Revealed: return "revealed";
    default: return "entry";
    }
}

// "Row 2, column 3" ("row 2, column 3" within a sentence).
Text Place(int cell, bool capital)
{
    Text text = capital ? "Row " : "row ";
    text += char('0' + (cell - 1) / 9 + 1);
    text += ", column ";
    text += char('0' + (cell - 1) % 9 + 1);
    return text;
}

} // namespace

Text DescribeSelectedCell() { return DescribeCell(int(SelectedCell)); }

Text DescribeRefusedEntry()
{
    const int cell = SelectedCell >= 1 && SelectedCell <= 81 ? int(SelectedCell) : 1;
    Text text = Place(cell, true);
    text += ": ";
    text += char('0' + PlayerGrid[cell]);
    text += ", clue, cannot be changed";
    return text;
}

Text DescribeWrongMarks()
{
    Text text;
    for (int cell = 1; cell <= 81; ++cell) {
        if (WrongMarks[cell] == 0)
            continue;
        text += text.empty() ? "Marked wrong: " : "; ";
        text += Place(cell, false);
    }
    return text;
}

Text DescribeCell(int selected)
{
    const int cell = selected >= 1 && selected <= 81 ? selected : 1;
    Text text = Place(cell, true);
    text += ": ";
    const int64_t digit = PlayerGrid[cell];
    if (digit >= 1 && digit <= 9) {
        text += char('0' + digit);
        text += ", ";
        text += KindOf(cell);
    } else {
        text += "empty";
    }
    if (WrongMarks[cell] != 0)
        text += ", marked wrong";
    return text;
}
