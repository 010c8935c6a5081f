// SPDX-License-Identifier: GPL-3.0-or-later
// Cells in words, for screen readers: the board's 81 accessible cells are
// named with them and its description tells the selected cell after every
// drawing; what an action did is said in the same words.
#include "state/game_state.h"
#include "board/board.h"
#include "core/translation.h"

namespace {

// "Row 2, column 3" ("row 2, column 3" within a sentence).
Text Place(int cell, bool capital)
{
    const int row = (cell - 1) / 9 + 1, column = (cell - 1) % 9 + 1;
    // TRANSLATORS: a cell of the board as a screen reader names it; the
    // first begins a sentence, the second stands within one.
    return FormatText(capital ? _("Row %d, column %d") : _("row %d, column %d"), row, column);
}

} // namespace

Text DescribeSelectedCell() { return DescribeCell(int(SelectedCell)); }

Text DescribeRefusedEntry()
{
    const int cell = SelectedCell >= 1 && SelectedCell <= 81 ? int(SelectedCell) : 1;
    // TRANSLATORS: said when the player types on a clue: "Row 1, column 2: 5,
    // clue, cannot be changed".
    return FormatText(_("%s: %d, clue, cannot be changed"), Place(cell, true).c_str(), int(PlayerGrid[cell]));
}

Text DescribeWrongMarks()
{
    Text places;
    for (int cell = 1; cell <= 81; ++cell) {
        if (WrongMarks[cell] == 0)
            continue;
        places += places.empty() ? "" : "; ";
        places += Place(cell, false);
    }
    if (places.empty())
        return places;
    // TRANSLATORS: the cells that Check marked red: "Marked wrong: row 1,
    // column 2; row 5, column 5".
    return FormatText(_("Marked wrong: %s"), places.c_str());
}

Text DescribeCell(int selected)
{
    const int cell = selected >= 1 && selected <= 81 ? selected : 1;
    const Text place = Place(cell, true);
    const int digit = int(PlayerGrid[cell]);
    Text text;
    // TRANSLATORS: a cell as a screen reader names it: its place, its digit
    // and whose digit it is: the puzzle's clue ("given"), filled from the
    // solution ("revealed"), or typed by the player ("entry").
    if (digit < 1 || digit > 9)
        text = FormatText(_("%s: empty"), place.c_str());
    else if (CellState[cell] == Given)
        text = FormatText(_("%s: %d, given"), place.c_str(), digit);
    else if (CellState[cell] == Revealed)
        text = FormatText(_("%s: %d, revealed"), place.c_str(), digit);
    else
        text = FormatText(_("%s: %d, entry"), place.c_str(), digit);
    if (WrongMarks[cell] != 0)
        // TRANSLATORS: a cell's name (as above) when Check has marked it red.
        text = FormatText(_("%s, marked wrong"), text.c_str());
    return text;
}
