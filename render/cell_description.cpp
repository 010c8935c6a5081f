// Cells in words, for screen readers: the board canvas passes the selected
// cell on as its accessible description after every drawing, and names its
// 81 accessible cells with them.
#include "app/game_state.h"
#include "render/render.h"

namespace {

const char* KindOf(int cell)
{
    switch (CellState[cell]) {
    case Given: return "given";
    case Revealed: return "revealed";
    default: return "entry";
    }
}

} // namespace

Text DescribeSelectedCell() { return DescribeCell(int(SelectedCell)); }

Text DescribeCell(int selected)
{
    const int cell = selected >= 1 && selected <= 81 ? selected : 1;
    const int row = int((cell - 1) / 9) + 1;
    const int column = int((cell - 1) % 9) + 1;
    Text text = "Row ";
    text += char('0' + row);
    text += ", column ";
    text += char('0' + column);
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
