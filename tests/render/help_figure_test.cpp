// SPDX-License-Identifier: GPL-3.0-or-later
// The help's pictures against the solver. The build draws each technique
// page's picture from a .step file's figure (help/figures/ in the build):
// every one must be a step that the solver takes, with that technique, on the
// candidates it shows, marking exactly what the step changed, and its marked
// pattern must be one of that technique that explains every removal. The
// checks here are written from the techniques' definitions, apart from the
// program that finds the patterns. Then the marks as the painter draws them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/board_tables.h"
#include "painter/candidate_painter.h"
#include "solver/solver.h"

namespace {

using Mark = std::pair<int, int>; // cell 0-80, digit 1-9

// A technique step figure as read from a .step file. Cells here are 0 to 80 and digits 1 to 9.
struct StepFigure {
    // The technique number, compared with what SolveStep returns; the checks cover 1 to 11.
    int technique = 0;
    // 81 characters; '1' to '9' are clues and any other character is an empty cell.
    std::string puzzle;
    // The 1-based number of the solver step shown; steps before it are replayed first.
    int step = 0;
    std::vector<std::string> cells; // "=d" filled, candidates' digits, "-" none
    // Unit indices: the checks treat 0 to 8 as rows, 9 to 17 as columns and 18 and above as boxes.
    std::vector<int> units;
    std::set<int> framed;
    std::set<Mark> ringed, struck, placed;
};

// A character after the column makes sscanf return 3, so "r3c4x" is rejected as well as
// out-of-range numbers; "r3c4" gives 2 × 9 + 3 = 21.
int ParseCell(const std::string& name) // "r3c4" -> 21, -1 when malformed
{
    int row = 0, col = 0;
    char tail = 0;
    if (std::sscanf(name.c_str(), "r%dc%d%c", &row, &col, &tail) != 2 || row < 1 || row > 9 || col < 1 || col > 9)
        return -1;
    return (row - 1) * 9 + col - 1;
}

// Each line is a key followed by words, and repeated lines add to the same field. Any key not
// named below is read as marks of the form "r5c6:7"; "ringed" and "struck" fill their sets, and
// every other key fills placed.
StepFigure ParseStepFigure(const std::string& text)
{
    StepFigure figure;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, word;
        words >> key;
        while (words >> word) {
            if (key == "technique")
                figure.technique = std::stoi(word);
            else if (key == "puzzle")
                figure.puzzle = word;
            else if (key == "step")
                figure.step = std::stoi(word);
            else if (key == "cells")
                figure.cells.push_back(word);
            else if (key == "units")
                figure.units.push_back(std::stoi(word));
            else if (key == "framed")
                figure.framed.insert(ParseCell(word));
            else {
                const size_t colon = word.find(':');
                // The digit is the single character after the colon.
                const Mark mark{ParseCell(word.substr(0, colon)), word[colon + 1] - '0'};
                (key == "ringed" ? figure.ringed : key == "struck" ? figure.struck : figure.placed).insert(mark);
            }
        }
    }
    return figure;
}

// A snapshot of the solver's grid and candidates just before the checked step.
struct Board {
    // 0 for an empty cell, otherwise the placed digit.
    uint8_t grid[81];
    DigitSet candidates[81];
    bool Has(int cell, int digit) const { return candidates[cell].Has(digit); }
};

// A 1 in PeerMatrix means that two cells share a row, column or box.
bool Sees(int a, int b) { return PeerMatrix[a][b] == 1; }
// True when the cell is one of the unit's nine cells.
bool InUnit(int unit, int cell) { return std::count(UnitCells[unit], UnitCells[unit] + 9, cell) == 1; }
std::set<int> CellsOf(const std::set<Mark>& marks)
{
    std::set<int> cells;
    for (const Mark& mark : marks)
        cells.insert(mark.first);
    return cells;
}
std::set<int> DigitsOf(const std::set<Mark>& marks)
{
    std::set<int> digits;
    for (const Mark& mark : marks)
        digits.insert(mark.second);
    return digits;
}
// The unit's cells that still hold the digit as a candidate, in UnitCells order.
std::vector<int> Places(const Board& board, int unit, int digit)
{
    std::vector<int> places;
    for (int cell : UnitCells[unit])
        if (board.Has(cell, digit))
            places.push_back(cell);
    return places;
}

// Whether the marked pattern is one of the technique's that removes (or
// places) every candidate the figure strikes out (or places); empty when so.
std::string PatternProblem(const StepFigure& f, const Board& b)
{
    // Digits of the struck marks; most patterns below must remove a single digit.
    const std::set<int> struckDigits = DigitsOf(f.struck);
    const int t = f.technique;
    // Techniques 1 and 2 place a digit rather than remove one. Each placement must be ringed and
    // its cell framed, and nothing may be struck.
    if (t <= 2) {
        if (!f.struck.empty() || f.placed.empty() || f.ringed != f.placed || f.framed != CellsOf(f.placed))
            return "a single rings and frames what it places, and strikes nothing out";
        for (const auto& [cell, digit] : f.placed) {
            // For technique 1 the cell's only candidate must be the placed digit.
            if (t == 1 && b.candidates[cell] != DigitSet::Of(digit))
                return "a naked single's cell has other candidates";
            // For technique 2 the figure must have one placement and one unit, and the unit's only
            // place for the digit must be that cell.
            if (t == 2 && (f.placed.size() != 1 || f.units.size() != 1 || Places(b, f.units[0], digit) != std::vector<int>{cell}))
                return "a hidden single's digit has another place in its unit";
        }
        return {};
    }
    // Every technique above 2 must strike at least one candidate.
    if (f.struck.empty())
        return "the step removes nothing";
    if (t == 3) {
        // Locked candidates need one struck digit, the same digit ringed, and a box as the first
        // unit followed by at least one line.
        if (struckDigits.size() != 1 || DigitsOf(f.ringed) != struckDigits || f.units.size() < 2 || f.units[0] < 18)
            return "locked candidates are one digit in a box and a line";
        const int digit = *struckDigits.begin(), box = f.units[0];
        const std::vector<int> lines(f.units.begin() + 1, f.units.end());
        std::set<int> meeting;
        // The cells of the box holding the digit that also lie on a listed line; these must be
        // exactly the framed and ringed cells.
        for (int cell : Places(b, box, digit))
            for (int line : lines)
                if (InUnit(line, cell))
                    meeting.insert(cell);
        if (f.framed != meeting || CellsOf(f.ringed) != meeting)
            return "the framed cells are not where the box and the line hold the digit";
        // True when every place of the digit in unit lies in other.
        const auto within = [&](int unit, int other) {
            const std::vector<int> places = Places(b, unit, digit);
            return std::all_of(places.begin(), places.end(), [&](int c) { return InUnit(other, c); });
        };
        // Pointing: all the box's places lie on the lines, and the removals are on a line outside
        // the box. Box-line: the single line's places all lie in the box, and the removals are in
        // the box off the line. Either one explains the step.
        bool pointing = true, boxLine = lines.size() == 1 && within(lines[0], box);
        for (int line : lines)
            pointing = pointing && within(box, line);
        for (const auto& [cell, d] : f.struck) {
            bool onLine = false;
            for (int line : lines)
                onLine = onLine || InUnit(line, cell);
            pointing = pointing && onLine && !InUnit(box, cell);
            boxLine = boxLine && InUnit(box, cell) && !onLine;
        }
        return pointing || boxLine ? "" : "neither pointing nor box-line removes the struck candidates";
    }
    // Techniques 4 to 7 are subsets: 4 and 5 of two cells, 6 and 7 of three. For 4 and 6 the
    // digits come from the framed cells' candidates; for 5 and 7 they come from the ringed digits.
    if (t <= 7) {
        const int size = t <= 5 ? 2 : 3;
        const bool naked = t == 4 || t == 6;
        if (f.units.size() != 1 || int(f.framed.size()) != size)
            return "a subset is its cells in one unit";
        const int unit = f.units[0];
        DigitSet digits{};
        for (int cell : f.framed) {
            if (!InUnit(unit, cell) || b.grid[cell])
                return "a subset's cell is outside its unit or filled";
            digits |= naked ? b.candidates[cell] : DigitSet{};
        }
        for (int digit : DigitsOf(f.ringed))
            digits |= naked ? DigitSet{} : DigitSet::Of(digit);
        // The union of digits must have as many members as the subset has cells; three framed
        // cells with four candidates between them fail here.
        if (digits.Count() != size)
            return "a subset's digits are as many as its cells";
        for (int cell : UnitCells[unit]) {
            const bool inside = f.framed.count(cell) == 1;
            // For 5 and 7 the subset's digits may appear nowhere else in the unit, neither as a
            // candidate nor as a placed digit.
            if (!naked && !inside && (b.candidates[cell] & digits).Any())
                return "a hidden subset's digit has a place outside its cells";
            if (!naked && b.grid[cell] && digits.Has(b.grid[cell]))
                return "a hidden subset's digit is placed in the unit already";
            // Inside the subset, a candidate is ringed exactly when it is one of the subset's
            // digits.
            for (int digit = 1; digit <= 9; ++digit)
                if (inside && b.Has(cell, digit) && digits.Has(digit) != (f.ringed.count({cell, digit}) == 1))
                    return "a subset's cells ring its digits and no other";
        }
        // For 4 and 6, removals are subset digits in the unit's other cells. For 5 and 7, removals
        // are other digits inside the subset's cells.
        for (const auto& [cell, digit] : f.struck)
            if (naked ? (f.framed.count(cell) || !InUnit(unit, cell) || !digits.Has(digit))
                      : (!f.framed.count(cell) || digits.Has(digit)))
                return "a struck candidate does not follow from the subset";
        return {};
    }
    if (t <= 9) {
        // Techniques 8 and 9 are fish of size 2 and 3 base lines.
        const int size = t - 6;
        if (struckDigits.size() != 1 || DigitsOf(f.ringed) != struckDigits || int(f.units.size()) != size)
            return "a fish is one digit in its base lines";
        const int digit = *struckDigits.begin();
        // The first unit decides whether the base lines are rows; all of them must then be of that
        // kind.
        const bool rows = f.units[0] < 9;
        std::set<int> inBase, covers;
        for (int line : f.units) {
            if ((line < 9) != rows || line >= 18 || Places(b, line, digit).empty())
                return "a fish's base lines are rows or columns that hold the digit";
            for (int cell : Places(b, line, digit)) {
                inBase.insert(cell);
                // For row bases, the cover lines are the columns of the digit's places, and the
                // other way round. An X-wing on rows 1 and 5 with the digit only in columns 2 and
                // 7 gives covers {2, 7}, size 2.
                covers.insert(rows ? cell % 9 : cell / 9);
            }
        }
        if (int(covers.size()) != size || f.framed != inBase || CellsOf(f.ringed) != inBase)
            return "the base lines' candidates do not lie in as many lines across";
        // A removal must lie on a cover line but not on a base line; rows ? cell / 9 : 9 + cell %
        // 9 is the unit index of the cell's own base-kind line.
        for (const auto& [cell, d] : f.struck)
            if (!covers.count(rows ? cell % 9 : cell / 9) ||
                std::count(f.units.begin(), f.units.end(), rows ? cell / 9 : 9 + cell % 9))
                return "a struck candidate is not on a cover line outside the base lines";
        return {};
    }
    // The wings: some framed cell is a pivot that the other two see.
    const std::vector<int> cells(f.framed.begin(), f.framed.end());
    if (cells.size() != 3 || struckDigits.size() != 1)
        return "a wing is a pivot and two pincers removing one digit";
    const DigitSet z = DigitSet::Of(*struckDigits.begin());
    for (int p = 0; p < 3; ++p) {
        const int pivot = cells[p], a = cells[(p + 1) % 3], c = cells[(p + 2) % 3];
        const DigitSet mp = b.candidates[pivot], ma = b.candidates[a], mc = b.candidates[c];
        // Both pincers need two candidates, must see the pivot, share exactly the struck digit z
        // and differ from each other.
        if (!Sees(pivot, a) || !Sees(pivot, c) || ma.Count() != 2 || mc.Count() != 2 || (ma & mc) != z || ma == mc)
            continue;
        // Technique 10: the pivot has two candidates without z, and the pincers together hold the
        // pivot's two plus z. Technique 11: the pivot has three, equal to the pincers' union.
        // Removals must see both pincers, and for 11 the pivot too.
        const bool shape = t == 10 ? mp.Count() == 2 && (mp & z).Empty() && (ma | mc) == (mp | z)
                                   : mp.Count() == 3 && (ma | mc) == mp;
        const bool removals = std::all_of(f.struck.begin(), f.struck.end(), [&](const Mark& m) {
            return Sees(m.first, a) && Sees(m.first, c) && (t == 10 || Sees(m.first, pivot));
        });
        if (shape && removals)
            return {};
    }
    return "no framed cell is the pivot of a wing that removes the struck candidates";
}

// Everything wrong with a figure, held against the solver; empty when none.
std::vector<std::string> FigureProblems(const StepFigure& f)
{
    std::vector<std::string> problems;
    // Characters outside '1' to '9' become 0, an empty cell.
    uint8_t clues[81] = {};
    if (f.puzzle.size() != 81 || f.cells.size() != 81 || f.step < 1)
        return {"the figure has no puzzle, candidates or step"};
    for (int cell = 0; cell < 81; ++cell)
        clues[cell] = f.puzzle[cell] >= '1' && f.puzzle[cell] <= '9' ? uint8_t(f.puzzle[cell] - '0') : 0;
    if (!InitSolver(clues))
        return {"the puzzle's clues clash"};
    // Replays the steps before the figure's, with the same argument as the checked step; a 0
    // result means the solver found no step.
    for (int step = 1; step < f.step; ++step)
        if (SolveStep(4) == 0)
            return {"the solver stops before the step"};
    Board board;
    std::copy(SolverGrid, SolverGrid + 81, board.grid);
    std::copy(CandidateGrid, CandidateGrid + 81, board.candidates);
    // Rebuilds each cell in the file's notation: "=d" for a filled cell, ascending candidate
    // digits otherwise, "-" for none. Then compares it with the figure's text.
    for (int cell = 0; cell < 81; ++cell) {
        std::string shown;
        if (board.grid[cell])
            shown = "=" + std::to_string(board.grid[cell]);
        for (int digit = 1; digit <= 9 && !board.grid[cell]; ++digit)
            if (board.Has(cell, digit))
                shown += char('0' + digit);
        if (shown.empty())
            shown = "-";
        if (shown != f.cells[cell])
            problems.push_back("cell " + std::to_string(cell) + " shows " + f.cells[cell] + ", the solver has " + shown);
    }
    std::vector<SolverChange> log;
    // The log is attached only around the checked step, so only that step's changes are recorded.
    // It is detached afterwards, so the global does not keep pointing at this local vector.
    SolverChangeLog = &log;
    const int technique = SolveStep(4);
    SolverChangeLog = nullptr;
    if (technique != f.technique)
        problems.push_back("the solver's step " + std::to_string(f.step) + " is " + TechniqueName(technique) +
                           ", not " + TechniqueName(f.technique));
    std::set<Mark> removed, placed;
    for (const SolverChange& change : log)
        (change.placed ? placed : removed).insert({change.cell, change.digit});
    if (removed != f.struck)
        problems.push_back("the struck candidates are not those the step removes");
    if (placed != f.placed)
        problems.push_back("the placed digits are not those the step places");
    // Ringed and struck marks must be candidates before the step; a malformed cell name, parsed as
    // -1, is caught here too.
    for (const auto& marks : {f.ringed, f.struck})
        for (const auto& [cell, digit] : marks)
            if (cell < 0 || !board.Has(cell, digit))
                problems.push_back("a marked candidate is no candidate");
    // The pattern is checked against the board as it was before the step.
    if (const std::string problem = PatternProblem(f, board); !problem.empty())
        problems.push_back(problem);
    return problems;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened gives empty text, which FigureProblems reports as having no
    // puzzle.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::filesystem::path FigureFolder = std::filesystem::path(NUMORRA_BUILD_DIR) / "help" / "figures";

class HelpFigure : public ::testing::Test {
protected:
    // Builds the board tables once for the whole suite, before any figure is checked.
    static void SetUpTestSuite() { BuildBoardTables(); }
};

TEST_F(HelpFigure, EveryTechniqueHasAFigureOfAStepTheSolverTakes)
{
    std::set<int> techniques;
    for (const auto& entry : std::filesystem::directory_iterator(FigureFolder)) {
        if (entry.path().extension() != ".step")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const StepFigure figure = ParseStepFigure(ReadFile(entry.path()));
        // Comparing with an empty vector prints every problem found when the check fails.
        EXPECT_EQ(FigureProblems(figure), std::vector<std::string>{});
        // The pointing / box-line page's caption tells a pointing step: the
        // struck candidates lie on the line, outside the box (the first unit).
        for (const auto& [cell, digit] : figure.technique == 3 && !figure.units.empty() ? figure.struck : std::set<Mark>{})
            EXPECT_FALSE(InUnit(figure.units[0], cell)) << "a box-line step, which the caption does not describe";
        // Each .step file must have its drawn .svg beside it.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".svg")));
        techniques.insert(figure.technique);
    }
    // Every technique from 1 to 11 must have at least one figure.
    EXPECT_EQ(techniques, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// The same checks fail on figures that show a step the solver does not take.
TEST_F(HelpFigure, AFigureThatDiffersFromTheSolversStepIsCaught)
{
    const StepFigure swordfish = ParseStepFigure(ReadFile(FigureFolder / "swordfish.step"));
    const StepFigure xyWing = ParseStepFigure(ReadFile(FigureFolder / "xy-wing.step"));
    // The unchanged swordfish must pass, so each changed case below fails only because of its
    // change.
    ASSERT_TRUE(FigureProblems(swordfish).empty());
    struct Case {
        const char* name;
        StepFigure figure;
    };
    std::vector<Case> cases;
    // Each case changes its own copy of the figure, since figure is taken by value.
    const auto add = [&](const char* name, StepFigure figure, auto change) {
        change(figure);
        cases.push_back({name, figure});
    };
    add("a removal left out", swordfish, [](StepFigure& f) { f.struck.erase(f.struck.begin()); });
    add("a candidate struck out that the step keeps", swordfish, [](StepFigure& f) {
        const Mark ringed = *f.ringed.begin();
        f.struck.insert(ringed);
    });
    add("another technique's name", swordfish, [](StepFigure& f) { f.technique = 8; });
    add("the step before", swordfish, [](StepFigure& f) { f.step -= 1; });
    add("a base line's cell left unframed", swordfish, [](StepFigure& f) { f.framed.erase(f.framed.begin()); });
    add("one base line too few", swordfish, [](StepFigure& f) { f.units.pop_back(); });
    add("a candidate shown that the solver has removed", swordfish, [](StepFigure& f) {
        // Adds a 9 to the first unfilled cell whose candidates lack it, then sorts the digits so
        // that only the extra candidate differs from the solver's ascending text.
        for (std::string& cell : f.cells)
            if (cell[0] != '=' && cell.find('9') == std::string::npos && cell != "-") {
                cell += '9';
                std::sort(cell.begin(), cell.end());
                return;
            }
    });
    add("no pivot among the framed cells", xyWing, [](StepFigure& f) {
        // Removes one framed cell and adds the cell mirrored through the centre from another, so
        // no framed cell can be the pivot.
        f.framed.erase(f.framed.begin());
        f.framed.insert(80 - *f.framed.begin());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FigureProblems(c.figure).empty());
    }
}

// ---- the marks as the painter draws them ----

struct Rgb8 {
    int red, green, blue;
    bool operator==(const Rgb8&) const = default;
};

// GoogleTest uses this to print an Rgb8 in failure messages.
void PrintTo(const Rgb8& c, std::ostream* out) { *out << "(" << c.red << ", " << c.green << ", " << c.blue << ")"; }

class CandidatePainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both fonts are loaded, since the board can hold placed digits as well as candidates.
        LoadBoardFont();
        LoadCandidateFont();
        // A fresh 728-pixel RGB24 surface for each test, destroyed in TearDown.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Size, Size);
    }
    void TearDown() override { cairo_surface_destroy(surface); }

    void Paint(const BoardPicture& board, const CandidatePicture& marks)
    {
        cairo_t* cr = cairo_create(surface);
        SurfaceDrawing drawing;
        // The text resolution is scaled by the picture's size over the board's units, as in the
        // booklet test. An ASSERT failure here returns only from Paint.
        ASSERT_TRUE(drawing.Begin(cr, Size, Size, ScreenTextResolution * Size / BoardUnits));
        PaintCandidateBoard(drawing, board, marks, Size);
        EXPECT_TRUE(drawing.End());
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }

    Rgb8 Pixel(int x, int y)
    {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + x * 4);
        return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
    }

    // How many pixels of a candidate's place (its 13 x 13 units around its
    // centre) are near the colour.
    int Near(int cell, int digit, Rgb8 colour)
    {
        const double scale = Size / BoardUnits;
        // The pixel centre of the digit's place within its cell, from the cell's corner plus the
        // candidate's offset, all scaled.
        const double x = (CellUnits * (cell % 9) + GridOrigin + CandidateX(digit)) * scale;
        const double y = (CellUnits * (cell / 9) + GridOrigin + CandidateY(digit)) * scale;
        // At scale 2, half is 12, so a 25 by 25 pixel square is examined.
        const int half = int(6 * scale);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int count = 0;
        for (int py = int(y) - half; py <= int(y) + half; ++py)
            for (int px = int(x) - half; px <= int(x) + half; ++px) {
                const uint32_t v = *reinterpret_cast<const uint32_t*>(data + py * stride + px * 4);
                const int r = v >> 16 & 0xFF, g = v >> 8 & 0xFF, b = v & 0xFF;
                // A pixel counts when the sum of its channel differences from the colour is under
                // 40, so antialiased pixels close to the colour count too.
                count += std::abs(r - colour.red) + std::abs(g - colour.green) + std::abs(b - colour.blue) < 40;
            }
        return count;
    }

    static constexpr int Size = 728; // twice the board's units
    cairo_surface_t* surface = nullptr;
};

TEST_F(CandidatePainting, CandidatesAreDrawnWhereTheyStandAndMarksOverThem)
{
    BoardPicture board;
    board.digits[0] = 5;
    board.kinds[0] = CellKind::Given;
    CandidatePicture marks;
    // Bit d stands for digit d, so cell 40 holds the candidates 1, 5 and 9.
    marks.candidates[40] = 1 << 1 | 1 << 5 | 1 << 9;
    marks.candidates[41] = 1 << 3;
    marks.ringed[40] = 1 << 5;
    marks.struck[40] = 1 << 9;
    marks.framed[50] = true;
    // Unit 18 is outlined; its outline is checked along the grid's left edge below.
    marks.outlined = {18};
    Paint(board, marks);
    const Rgb8 red{204, 0, 0}, blue{0, 82, 204}, grey{80, 80, 80}, black{0, 0, 0};
    struct Case {
        int cell, digit;
        bool ink, ring, strike;
    } cases[] = {
        {40, 1, true, false, false}, // a plain candidate
        {40, 5, true, true, false}, // ringed
        {40, 9, true, false, true}, // struck out
        {41, 3, true, false, false},
        {41, 1, false, false, false}, // no candidate: nothing there
    };
    // The frame lies along the cell's edges, the unit's outline along the box's.
    const double scale = Size / BoardUnits;
    // Cell 50 is row 5, column 5: a point 2 units inside its left edge, at mid-height, shows the
    // blue frame, and its centre stays white.
    EXPECT_EQ(Pixel(int((CellUnits * 5 + GridOrigin + 2) * scale), int((CellUnits * 5 + GridOrigin + 20) * scale)), blue);
    EXPECT_EQ(Pixel(int((CellUnits * 5 + GridOrigin + 20) * scale), int((CellUnits * 5 + GridOrigin + 20) * scale)),
              (Rgb8{255, 255, 255}));
    // A point 1 unit inside the grid's left edge, 60 units down, lies on unit 18's orange outline.
    EXPECT_EQ(Pixel(int((GridOrigin + 1) * scale), int((GridOrigin + 60) * scale)), (Rgb8{214, 110, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell) + ", digit " + std::to_string(c.digit));
        // The digit, grey; black when ringed.
        EXPECT_EQ(Near(c.cell, c.digit, grey) + Near(c.cell, c.digit, black) > 10, c.ink);
        // Over 20 blue pixels means a ring and over 20 red pixels a strike; the cases with neither
        // expect 20 or fewer.
        EXPECT_EQ(Near(c.cell, c.digit, blue) > 20, c.ring);
        EXPECT_EQ(Near(c.cell, c.digit, red) > 20, c.strike);
    }
}

} // namespace
