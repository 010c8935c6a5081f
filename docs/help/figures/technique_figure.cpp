// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns are searched for in the plain way, over the candidates as the step
// found them: every unit, every set of cells or digits, every digit and
// pivot, with no regard to the order the solver searches in. The one that
// removes exactly what the solver's log says the step removed is drawn.
#include "docs/help/figures/technique_figure.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cctype>
#include <set>
#include <utility>

#include "core/board_tables.h"

namespace {

using Removal = std::pair<int, int>; // cell, digit
using Removals = std::set<Removal>;

// Number of set bits in a mask, for the nine-bit place and line masks used below (bit k for
// position or line k).
int Count(int mask) { return std::popcount(unsigned(mask)); }

// Holds the step being explained: figure gives the grid and candidates as they stood before the
// step, and wanted is the set of (cell, digit) removals the step made. Each pattern finder
// succeeds only when its removals equal wanted exactly.
struct Search {
    const TechniqueFigure& figure;
    Removals wanted;

    // Reads the candidates from before the step, so a pattern is judged on what the solver saw,
    // not on what the step left.
    bool Has(int cell, int digit) const { return figure.candidates[cell].Has(digit); }
    bool Solved(int cell) const { return figure.grid[cell] != 0; }

    // The cells of a unit that hold the digit as a candidate.
    std::vector<int> Places(int unit, int digit) const
    {
        // Cells come out in UnitCells order. Naked subsets index cells by that same position k, so
        // both orders must agree.
        std::vector<int> places;
        for (int cell : UnitCells[unit])
            if (Has(cell, digit))
                places.push_back(cell);
        return places;
    }

    static bool InUnit(int unit, int cell)
    {
        // Linear scan of the unit's nine cells. Units 0-8 are rows, 9-17 columns and 18-26 boxes,
        // as the loops below assume.
        const auto& cells = UnitCells[unit];
        return std::find(std::begin(cells), std::end(cells), cell) != std::end(cells);
    }
};

void Mark(CandidatePicture& marks, int cell, DigitSet digits)
{
    // A cell can be marked more than once: ringed digits accumulate by OR and framing stays set.
    marks.framed[cell] = true;
    marks.ringed[cell] |= digits.bits; // the painter's masks: bit d for digit d too
}

bool Singles(const Search& s, CandidatePicture& marks)
{
    // A single only places digits. A step with no changes, or with any removal, is not explained
    // here.
    const auto& changes = s.figure.changes;
    if (changes.empty() || !s.wanted.empty())
        return false;
    for (const SolverChange& change : changes) {
        if (!change.placed)
            return false;
        Mark(marks, change.cell, DigitSet::Of(change.digit));
    }
    // Technique 1 needs each placed cell to have had that digit as its only candidate. For
    // example, a cell whose candidates were {4} and which received 4 qualifies.
    if (s.figure.technique == 1) {
        for (const SolverChange& change : changes)
            if (s.figure.candidates[change.cell] != DigitSet::Of(change.digit))
                return false;
        return true;
    }
    // A hidden single places one digit: the unit where it fits one cell only.
    if (changes.size() != 1)
        return false;
    // Rows are tried first, then columns, then boxes. The first unit where the digit fits only the
    // placed cell is outlined, even if others would also do.
    for (int unit = 0; unit < 27; ++unit) {
        if (s.Places(unit, changes[0].digit) == std::vector<int>{changes[0].cell}) {
            marks.outlined.push_back(unit);
            return true;
        }
    }
    return false;
}

bool LockedCandidates(const Search& s, CandidatePicture& marks)
{
    // Every digit, box and row or column pair is tried, including lines that miss the box.
    // Pointing then fails, because no box candidate lies in such a line, and box-line fails,
    // because the line's places are not inside the box.
    for (int digit = 1; digit <= 9; ++digit) {
        for (int box = 18; box < 27; ++box) {
            const std::vector<int> inBox = s.Places(box, digit);
            if (inBox.empty())
                continue;
            for (int line = 0; line < 18; ++line) {
                const std::vector<int> inLine = s.Places(line, digit);
                const bool pointing = std::all_of(inBox.begin(), inBox.end(), [&](int c) { return Search::InUnit(line, c); });
                // An empty line is not box-line, since all_of over no cells would be vacuously
                // true.
                const bool boxLine = !inLine.empty() &&
                                     std::all_of(inLine.begin(), inLine.end(), [&](int c) { return Search::InUnit(box, c); });
                // Pointing removes from the line outside the box; box-line from the box outside the line.
                for (int way = 0; way < 2; ++way) {
                    if (way == 0 ? !pointing : !boxLine)
                        continue;
                    // For example, if 5 lies in box 18 only at r1c1 and r1c2, pointing on row 0
                    // removes 5 from r1c4 through r1c9.
                    const int from = way == 0 ? line : box, outside = way == 0 ? box : line;
                    Removals removals;
                    for (int cell : s.Places(from, digit))
                        if (!Search::InUnit(outside, cell))
                            removals.insert({cell, digit});
                    // A box whose one candidate points along its row and its column both.
                    std::vector<int> lines{line};
                    // Only checked when line is a row. The column is then the one through the
                    // box's single candidate, so the same cell explains removals along both lines.
                    if (way == 0 && inBox.size() == 1 && line < 9) {
                        const int column = 9 + inBox[0] % 9;
                        for (int cell : s.Places(column, digit))
                            if (!Search::InUnit(box, cell))
                                removals.insert({cell, digit});
                        lines.push_back(column);
                    }
                    // Each way's removal set must match the step exactly, so a step that removed
                    // along only one line is not explained by the combined row-and-column case.
                    if (removals != s.wanted)
                        continue;
                    // Only box candidates on the line are marked. In the box-line way these are
                    // all of the line's places, which lie inside the box.
                    for (int cell : inBox)
                        if (Search::InUnit(line, cell))
                            Mark(marks, cell, DigitSet::Of(digit));
                    marks.outlined = {box};
                    marks.outlined.insert(marks.outlined.end(), lines.begin(), lines.end());
                    return true;
                }
            }
        }
    }
    return false;
}

// Every set of size members out of nine, as bit masks.
std::vector<int> Sets(int size)
{
    // For size 2 this gives 36 masks, for size 3 it gives 84.
    std::vector<int> sets;
    for (int set = 1; set < 512; ++set)
        if (Count(set) == size)
            sets.push_back(set);
    return sets;
}

// Every set of size digits, as a DigitSet's bits, in increasing order.
std::vector<int> DigitSets(int size)
{
    std::vector<int> sets;
    // Starting at 2 and stepping by 2 keeps bit 0 clear, since DigitSet uses bit d for digit d.
    // The result is every subset of digits 1-9 with the given count.
    for (int bits = 2; bits <= DigitSet::All().bits; bits += 2)
        if (DigitSet::FromBits(unsigned(bits)).Count() == size)
            sets.push_back(bits);
    return sets;
}

bool Subsets(const Search& s, CandidatePicture& marks, int size, bool naked)
{
    // A naked subset is a set of places of the unit, a hidden one a set of digits.
    const std::vector<int> sets = naked ? Sets(size) : DigitSets(size);
    // Every unit is tried with every set. The first set, in unit order, whose removals match is
    // drawn.
    for (int unit = 0; unit < 27; ++unit) {
        const auto& cells = UnitCells[unit];
        for (int set : sets) {
            Removals removals;
            std::vector<int> chosen;
            DigitSet digits{};
            if (naked) {
                bool open = true;
                for (int k = 0; k < 9; ++k)
                    if (set >> k & 1) {
                        // A chosen place must be open and hold candidates. Otherwise a solved or
                        // empty cell would shrink the union and fake a subset.
                        open = open && !s.Solved(cells[k]) && s.figure.candidates[cells[k]].Any();
                        chosen.push_back(cells[k]);
                        digits |= s.figure.candidates[cells[k]];
                    }
                // The union of the chosen cells' candidates must have exactly size digits. For
                // example, cells with {3,7} and {3,7} give {3,7}, a naked pair.
                if (!open || digits.Count() != size)
                    continue;
                for (int k = 0; k < 9; ++k)
                    if (!(set >> k & 1))
                        for (int d = 1; d <= 9; ++d)
                            if (digits.Has(d) && s.Has(cells[k], d))
                                removals.insert({cells[k], d});
            } else {
                // If any of the digits is already placed in the unit, it cannot be a hidden subset
                // there.
                digits = DigitSet::FromBits(unsigned(set));
                bool placed = false;
                for (int cell : cells)
                    placed = placed || (s.figure.grid[cell] && digits.Has(s.figure.grid[cell]));
                if (placed)
                    continue;
                for (int cell : cells)
                    if ((s.figure.candidates[cell] & digits).Any())
                        chosen.push_back(cell);
                // Exactly size cells may hold any of the digits. Their other candidates are what
                // the step may remove.
                if (int(chosen.size()) != size)
                    continue;
                for (int cell : chosen)
                    for (int d = 1; d <= 9; ++d)
                        if (!digits.Has(d) && s.Has(cell, d))
                            removals.insert({cell, d});
            }
            if (removals != s.wanted)
                continue;
            // Only the subset's own digits are ringed in each chosen cell, not all of that cell's
            // candidates.
            for (int cell : chosen)
                Mark(marks, cell, s.figure.candidates[cell] & digits);
            marks.outlined = {unit};
            return true;
        }
    }
    return false;
}

bool Fish(const Search& s, CandidatePicture& marks, int size)
{
    // With rows set, the base lines are rows 0-8 and the cover lines are columns 9-17. Otherwise
    // the roles are swapped.
    for (int digit = 1; digit <= 9; ++digit) {
        for (int rows = 0; rows < 2; ++rows) { // base lines rows (1) or columns (0)
            // The base and cover offsets are unit numbers: rows start at 0 and columns at 9.
            const int base = rows ? 0 : 9, cover = rows ? 9 : 0;
            for (int set : Sets(size)) {
                int covers = 0;
                bool filled = true;
                for (int k = 0; k < 9; ++k)
                    if (set >> k & 1) {
                        const std::vector<int> places = s.Places(base + k, digit);
                        // Every base line must hold the digit. Otherwise a smaller fish hides
                        // inside the set.
                        filled = filled && !places.empty();
                        for (int cell : places)
                            covers |= 1 << (rows ? cell % 9 : cell / 9);
                    }
                // For example, with 5 only in columns 3 and 7 of rows 2 and 5, covers has two
                // bits, making an X-wing when size is 2.
                if (!filled || Count(covers) != size)
                    continue;
                Removals removals;
                // Removals are the digit's places in the cover lines that lie outside the base
                // lines. The index tested against set is the cell's base-line number.
                for (int m = 0; m < 9; ++m)
                    if (covers >> m & 1)
                        for (int cell : s.Places(cover + m, digit))
                            if (!(set >> (rows ? cell / 9 : cell % 9) & 1))
                                removals.insert({cell, digit});
                if (removals != s.wanted)
                    continue;
                // Outlined lists only the base lines, in increasing order. Every candidate of the
                // digit on them is marked.
                marks.outlined.clear();
                for (int k = 0; k < 9; ++k)
                    if (set >> k & 1) {
                        marks.outlined.push_back(base + k);
                        for (int cell : s.Places(base + k, digit))
                            Mark(marks, cell, DigitSet::Of(digit));
                    }
                return true;
            }
        }
    }
    return false;
}

bool Wings(const Search& s, CandidatePicture& marks, bool xyz)
{
    // Both a and b run over the pivot's peers, so each pair is met in both orders. The first order
    // that matches is drawn.
    const DigitSet* masks = s.figure.candidates;
    for (int pivot = 0; pivot < 81; ++pivot) {
        const DigitSet m = masks[pivot];
        if (m.Count() != (xyz ? 3 : 2))
            continue;
        for (int a : PeerList[pivot]) {
            for (int b : PeerList[pivot]) {
                const DigitSet ma = masks[a], mb = masks[b];
                if (a == b || ma.Count() != 2 || mb.Count() != 2 || ma == mb)
                    continue;
                DigitSet z;
                if (xyz) {
                    // For the three-candidate pivot, two different bivalue wings whose union is
                    // the pivot share exactly one digit, and that digit is z.
                    if ((ma | mb) != m)
                        continue;
                    z = ma & mb;
                } else {
                    // For the two-candidate pivot, each wing shares a different one of the pivot's
                    // digits and both share one digit outside it. For example, pivot {1,2} with
                    // wings {1,3} and {2,3} gives z = {3}.
                    z = (ma & mb) - m;
                    if ((ma & m).Count() != 1 || (mb & m).Count() != 1 || (ma & mb & m).Any() || z.Count() != 1 ||
                        (ma | mb) != (m | z))
                        continue;
                }
                const int digit = z.Lowest();
                Removals removals;
                // Removal targets must see both wings. For the three-candidate form they must also
                // see the pivot, since the pivot itself holds z.
                for (int c = 0; c < 81; ++c)
                    if (c != a && c != b && c != pivot && PeerMatrix[a][c] && PeerMatrix[b][c] &&
                        (!xyz || PeerMatrix[pivot][c]) && s.Has(c, digit))
                        removals.insert({c, digit});
                if (removals != s.wanted)
                    continue;
                for (int cell : {pivot, a, b})
                    Mark(marks, cell, masks[cell]);
                return true;
            }
        }
    }
    return false;
}

bool FindPattern(const TechniqueFigure& figure, CandidatePicture& marks)
{
    // Wanted collects the step's removals, while its placements stay in figure.changes for the
    // singles.
    Search s{figure, {}};
    for (const SolverChange& change : figure.changes)
        if (!change.placed)
            s.wanted.insert({change.cell, change.digit});
    // Techniques above 2 must remove something to be explained by a pattern.
    if (figure.technique > 2 && s.wanted.empty())
        return false;
    switch (figure.technique) {
    case 1:
    case 2: return Singles(s, marks);
    case 3: return LockedCandidates(s, marks);
    case 4: return Subsets(s, marks, 2, true);
    case 5: return Subsets(s, marks, 2, false);
    case 6: return Subsets(s, marks, 3, true);
    case 7: return Subsets(s, marks, 3, false);
    case 8: return Fish(s, marks, 2);
    case 9: return Fish(s, marks, 3);
    case 10: return Wings(s, marks, false);
    case 11: return Wings(s, marks, true);
    default: return false;
    }
}

// " r<row>c<col>", with ":<digit>" when digit is not 0.
std::string CellName(int cell, int digit = 0)
{
    // " r9c9:9" is the longest name, well inside 16 bytes. Rows and columns are printed from 1.
    char name[16];
    if (digit)
        std::snprintf(name, sizeof name, " r%dc%d:%d", cell / 9 + 1, cell % 9 + 1, digit);
    else
        std::snprintf(name, sizeof name, " r%dc%d", cell / 9 + 1, cell % 9 + 1);
    return name;
}

} // namespace

std::string TechniquePage(int technique)
{
    // Letters and digits are kept in lower case. A run of other characters becomes one hyphen, and
    // none is put at the start.
    std::string page;
    for (const char* c = TechniqueName(technique); *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            page += char(std::tolower(static_cast<unsigned char>(*c)));
        else if (!page.empty() && page.back() != '-')
            page += '-';
    }
    return page;
}

int PageTechnique(const std::string& page)
{
    // Linear search over techniques 1-11. Any other name gives 0, which callers treat as no
    // technique.
    for (int technique = 1; technique <= 11; ++technique)
        if (TechniquePage(technique) == page)
            return technique;
    return 0;
}

bool FindTechniqueFigure(int technique, const std::string& puzzle, TechniqueFigure& figure, std::string& error)
{
    // The figure is reset first, so a failed call never leaves parts of an earlier figure behind.
    figure = TechniqueFigure{};
    figure.technique = technique;
    figure.puzzle = puzzle;
    uint8_t clues[81] = {};
    if (puzzle.size() != 81) {
        error = "a puzzle is 81 characters";
        return false;
    }
    for (int cell = 0; cell < 81; ++cell)
        clues[cell] = puzzle[cell] >= '1' && puzzle[cell] <= '9' ? uint8_t(puzzle[cell] - '0') : 0;
    if (!InitSolver(clues)) {
        error = "two clues clash";
        return false;
    }
    std::vector<SolverChange> log;
    // The solver appends each change it makes to the vector this global points to. It must be
    // cleared on every return path, because log is local.
    SolverChangeLog = &log;
    for (int step = 1;; ++step) {
        // The snapshot is taken before the step runs, so the figure shows the candidates the
        // pattern was found in.
        std::copy(SolverGrid, SolverGrid + 81, figure.grid);
        std::copy(CandidateGrid, CandidateGrid + 81, figure.candidates);
        log.clear();
        // Steps are taken until one uses the asked technique. Steps using other techniques are
        // applied and their changes discarded, and a return of 0 means the solver is stuck or
        // done.
        const int taken = SolveStep(4);
        if (taken == 0) {
            SolverChangeLog = nullptr;
            error.assign("the solver takes no step with ").append(TechniqueName(technique));
            return false;
        }
        if (taken == technique) {
            figure.step = step;
            figure.changes = log;
            break;
        }
    }
    SolverChangeLog = nullptr;
    CandidatePicture& marks = figure.marks;
    for (int cell = 0; cell < 81; ++cell)
        marks.candidates[cell] = figure.grid[cell] ? 0 : figure.candidates[cell].bits;
    for (const SolverChange& change : figure.changes)
        if (!change.placed)
            marks.struck[change.cell] |= 1 << change.digit;
    if (!FindPattern(figure, marks)) {
        error.assign("no pattern of ").append(TechniqueName(technique)).append(" does what its step did");
        return false;
    }
    return true;
}

std::string DescribeFigure(const TechniqueFigure& figure)
{
    const CandidatePicture& marks = figure.marks;
    char number[32];
    std::string text;
    // The header lines are technique, puzzle and step. The cells line gives one word per cell:
    // "=d" for a solved cell, its candidate digits otherwise, or "-" when none remain.
    std::snprintf(number, sizeof number, "technique %d\n", figure.technique);
    text.append(number).append("puzzle ").append(figure.puzzle);
    std::snprintf(number, sizeof number, "\nstep %d\ncells", figure.step);
    text.append(number);
    for (int cell = 0; cell < 81; ++cell) {
        text += ' ';
        if (figure.grid[cell]) {
            text += '=';
            text += char('0' + figure.grid[cell]);
            continue;
        }
        for (int digit = 1; digit <= 9; ++digit)
            if (marks.candidates[cell] >> digit & 1)
                text += char('0' + digit);
        if (!marks.candidates[cell])
            text += '-';
    }
    text.append("\nunits");
    for (int unit : marks.outlined) {
        // Units are written as numbers, 0-8 rows, 9-17 columns and 18-26 boxes, in the order the
        // finder outlined them.
        std::snprintf(number, sizeof number, " %d", unit);
        text.append(number);
    }
    text.append("\nframed");
    for (int cell = 0; cell < 81; ++cell)
        if (marks.framed[cell])
            text.append(CellName(cell));
    for (const char* name : {"ringed", "struck", "placed"}) {
        text.append("\n").append(name);
        for (int cell = 0; cell < 81; ++cell)
            for (int digit = 1; digit <= 9; ++digit) {
                bool shown = false;
                // The list is picked by the name's first letter. Placed candidates come from the
                // change log, since the picture does not record them.
                if (name[0] == 'r')
                    shown = marks.ringed[cell] >> digit & 1;
                else if (name[0] == 's')
                    shown = marks.struck[cell] >> digit & 1;
                else
                    for (const SolverChange& change : figure.changes)
                        shown = shown || (change.placed && change.cell == cell && change.digit == digit);
                if (shown)
                    text.append(CellName(cell, digit));
            }
    }
    text.append("\n");
    return text;
}
