// SPDX-License-Identifier: GPL-3.0-or-later
// A plain, slow rendering of every technique, cell by cell and digit by digit
// over the board tables, with none of the solver's bit-set shortcuts. Both
// run over real puzzles step by step; every step must make the same changes
// in the same order.
#include <fstream>

#include "tests/unit/solver/solver_fixture.h"

namespace {

// Places every cell with one candidate in a single sweep, skipping placed cells, and returns 1 if
// any was placed; unlike the other techniques it does not stop at the first find.
int PlainNakedSingles()
{
    int placed = 0;
    for (int cell = 0; cell < 81; ++cell)
        if (SolverGrid[cell] == 0 && CandidateGrid[cell].Count() == 1) {
            PlaceDigit(cell, CandidateGrid[cell].Lowest());
            placed = 1;
        }
    return placed;
}

int PlainHiddenSingle()
{
    // Units 0-26 in order, then digits 1-9; the first digit that is a candidate in exactly one
    // cell of its unit is placed, and only that one.
    for (int unit = 0; unit < 27; ++unit)
        for (int d = 1; d <= 9; ++d) {
            int count = 0, last = -1;
            for (int k = 0; k < 9; ++k)
                if (CandidateGrid[UnitCells[unit][k]].Has(d)) {
                    ++count;
                    last = UnitCells[unit][k];
                }
            if (count == 1) {
                PlaceDigit(last, d);
                return 1;
            }
        }
    return 0;
}

int PlainLockedCandidates()
{
    // Pointing comes first: for each box and digit, rows and cols are 9-bit masks of the rows and
    // columns holding the digit in that box; a single set bit means every copy lies on one line.
    for (int b = 0; b < 9; ++b)
        for (int d = 1; d <= 9; ++d) {
            int rows = 0, cols = 0;
            for (int k = 0; k < 9; ++k) {
                const int cell = UnitCells[18 + b][k];
                if (CandidateGrid[cell].Has(d)) {
                    rows |= 1 << CellRow[cell];
                    cols |= 1 << CellCol[cell];
                }
            }
            // Both directions add to removed, so a lone candidate in a box clears its row and its
            // column in the same call.
            int removed = 0;
            if (rows && PopCount[rows] == 1)
                for (int k = 0; k < 9; ++k) {
                    const int cell = UnitCells[BitDigit[rows]][k];
                    if (CellBox[cell] != b)
                        removed |= RemoveCandidates(cell, DigitSet::Of(d));
                }
            if (cols && PopCount[cols] == 1)
                for (int k = 0; k < 9; ++k) {
                    const int cell = UnitCells[9 + BitDigit[cols]][k];
                    if (CellBox[cell] != b)
                        removed |= RemoveCandidates(cell, DigitSet::Of(d));
                }
            if (removed)
                return 1;
        }
    for (int j = 0; j < 18; ++j)
        for (int d = 1; d <= 9; ++d) {
            int boxes = 0;
            for (int k = 0; k < 9; ++k)
                if (CandidateGrid[UnitCells[j][k]].Has(d))
                    boxes |= 1 << CellBox[UnitCells[j][k]];
            if (!boxes || PopCount[boxes] != 1)
                continue;
            int removed = 0;
            for (int k = 0; k < 9; ++k) {
                const int cell = UnitCells[18 + BitDigit[boxes]][k];
                const bool onLine = j < 9 ? CellRow[cell] == j : CellCol[cell] == j - 9;
                if (!onLine)
                    removed |= RemoveCandidates(cell, DigitSet::Of(d));
            }
            if (removed)
                return 1;
        }
    return 0;
}

int PlainNakedSubset(int n)
{
    // Subsets s are 9-bit masks over a unit's positions, tried in increasing value; with n bits
    // set, no solved cell and exactly n digits among them, the unit's other cells lose those
    // digits. With cells 0 and 1 holding {3,8}, row 0 yields s = 3.
    for (int u = 0; u < 27; ++u)
        for (int s = 1; s < 512; ++s) {
            if (PopCount[s] != n)
                continue;
            bool solved = false;
            DigitSet digits{};
            for (int k = 0; k < 9; ++k)
                if (s & (1 << k)) {
                    solved |= SolverGrid[UnitCells[u][k]] != 0;
                    digits |= CandidateGrid[UnitCells[u][k]];
                }
            if (solved || digits.Count() != n)
                continue;
            int removed = 0;
            for (int k = 0; k < 9; ++k)
                if (!(s & (1 << k)))
                    removed |= RemoveCandidates(UnitCells[u][k], digits);
            if (removed)
                return 1;
        }
    return 0;
}

int PlainHiddenSubset(int n)
{
    // Digits already placed in the unit are skipped; a digit set counts when the cells holding any
    // of its digits number exactly n, and those cells then keep only these digits.
    for (int u = 0; u < 27; ++u) {
        DigitSet placed{};
        for (int k = 0; k < 9; ++k)
            if (SolverGrid[UnitCells[u][k]])
                placed.Add(SolverGrid[UnitCells[u][k]]);
        // Every set of digits 1-9 in increasing numeric order: the even masks.
        for (unsigned bits = 2; bits <= DigitSet::All().bits; bits += 2) {
            const DigitSet digits = DigitSet::FromBits(bits);
            if (digits.Count() != n || (digits & placed).Any())
                continue;
            int where = 0;
            for (int k = 0; k < 9; ++k)
                if ((CandidateGrid[UnitCells[u][k]] & digits).Any())
                    where |= 1 << k;
            if (PopCount[where] != n)
                continue;
            int removed = 0;
            for (int k = 0; k < 9; ++k)
                if (where & (1 << k)) {
                    const int cell = UnitCells[u][k];
                    removed |= RemoveCandidates(cell, CandidateGrid[cell] - digits);
                }
            if (removed)
                return 1;
        }
    }
    return 0;
}

int PlainFish(int n)
{
    // For each digit, base lines are rows (o = 0) then columns (o = 1); entry[k] has bit t set
    // when position t of base line k holds the digit, so a lower digit's patterns, and rows, come
    // first.
    for (int d = 1; d <= 9; ++d)
        for (int o = 0; o < 2; ++o) {
            int entry[9];
            for (int k = 0; k < 9; ++k) {
                entry[k] = 0;
                for (int t = 0; t < 9; ++t)
                    if (CandidateGrid[UnitCells[o * 9 + k][t]].Has(d))
                        entry[k] |= 1 << t;
            }
            for (int s = 1; s < 512; ++s) {
                if (PopCount[s] != n)
                    continue;
                bool empty = false;
                int cover = 0;
                for (int k = 0; k < 9; ++k)
                    if (s & (1 << k)) {
                        empty |= entry[k] == 0;
                        cover |= entry[k];
                    }
                // A base line without the digit is rejected; otherwise the base lines' positions
                // must fall on exactly n cross lines, which lose the digit outside the base lines.
                // With 5s of rows 1 and 6 only in columns 2 and 7, cover has bits 2 and 7 and r5c3
                // can lose 5.
                if (empty || PopCount[cover] != n)
                    continue;
                int removed = 0;
                for (int m = 0; m < 9; ++m)
                    if (cover & (1 << m))
                        for (int t = 0; t < 9; ++t)
                            if (!(s & (1 << t)))
                                removed |= RemoveCandidates(UnitCells[(1 - o) * 9 + m][t], DigitSet::Of(d));
                if (removed)
                    return 1;
            }
        }
    return 0;
}

int PlainXYWing()
{
    // Pivot p has two candidates; wing a is a peer with two candidates sharing exactly one with p;
    // z is a's other digit and y is p's other digit.
    for (int p = 0; p < 81; ++p) {
        const DigitSet m = CandidateGrid[p];
        if (m.Count() != 2)
            continue;
        for (int i = 0; i < 20; ++i) {
            const int a = PeerList[p][i];
            const DigitSet am = CandidateGrid[a];
            if (am.Count() != 2 || am == m || (am & m).Count() != 1)
                continue;
            const DigitSet z = am - m, y = m - am;
            for (int j = 0; j < 20; ++j) {
                const int b = PeerList[p][j];
                // The second wing must be a peer of p holding exactly y and z; cells that see both
                // wings, apart from the wings, lose z.
                if (CandidateGrid[b] != (z | y))
                    continue;
                int removed = 0;
                for (int c = 0; c < 81; ++c)
                    if (c != a && c != b && PeerMatrix[a][c] && PeerMatrix[b][c])
                        removed |= RemoveCandidates(c, z);
                if (removed)
                    return 1;
            }
        }
    }
    return 0;
}

int PlainXYZWing()
{
    // The pivot holds three candidates and both wings are pairs drawn from them whose union is all
    // three; starting j after i tries each unordered pair of wings once.
    for (int p = 0; p < 81; ++p) {
        const DigitSet m = CandidateGrid[p];
        if (m.Count() != 3)
            continue;
        for (int i = 0; i < 20; ++i) {
            const int a = PeerList[p][i];
            const DigitSet am = CandidateGrid[a];
            if (am.Count() != 2 || (am & m) != am)
                continue;
            for (int j = i + 1; j < 20; ++j) {
                const int b = PeerList[p][j];
                const DigitSet bm = CandidateGrid[b];
                if (bm.Count() != 2 || (bm & m) != bm || (am | bm) != m)
                    continue;
                // The digit common to both wings leaves cells seeing the pivot and both wings;
                // equal wings never reach here, since their union has only two digits.
                int removed = 0;
                for (int c = 0; c < 81; ++c)
                    if (c != p && c != a && c != b && PeerMatrix[p][c] && PeerMatrix[a][c] && PeerMatrix[b][c])
                        removed |= RemoveCandidates(c, am & bm);
                if (removed)
                    return 1;
            }
        }
    }
    return 0;
}

int PlainSolveStep(int level)
{
    // Singles at every level, locked candidates and pairs from level 2, triples and fish from 3,
    // wings from 4; the first technique that changes something ends the step, so levels 0 and 1
    // behave alike.
    if (PlainNakedSingles())
        return 1;
    if (PlainHiddenSingle())
        return 2;
    if (level < 2)
        return 0;
    if (PlainLockedCandidates())
        return 3;
    if (PlainNakedSubset(2))
        return 4;
    if (PlainHiddenSubset(2))
        return 5;
    if (level < 3)
        return 0;
    if (PlainNakedSubset(3))
        return 6;
    if (PlainHiddenSubset(3))
        return 7;
    if (PlainFish(2))
        return 8;
    if (PlainFish(3))
        return 9;
    if (level < 4)
        return 0;
    if (PlainXYWing())
        return 10;
    if (PlainXYZWing())
        return 11;
    return 0;
}

// Every step of a whole run: "<id>: <changes>" a line.
std::string SolvingPath(const uint8_t givens[81], int level, int (*step)(int))
{
    std::string path;
    // An invalid grid yields the same marker for both renderings, so they still compare equal.
    if (!InitSolver(givens))
        return "invalid";
    std::vector<SolverChange> changes;
    // Changes are collected through the global SolverChangeLog into this local vector, which is
    // unhooked before returning because it goes out of scope.
    SolverChangeLog = &changes;
    // The comma clears the log before each step, so each line lists only that step's changes; the
    // run ends at the first step that returns 0.
    for (int id; changes.clear(), (id = step(level)) != 0;)
        path += std::to_string(id) + ": " + Describe(changes) + '\n';
    SolverChangeLog = nullptr;
    return path;
}

using SameAsPlainRendering = SolverTest;

void Restore(const Snapshot& state)
{
    // A Snapshot keeps the 81 digits first and the 81 candidate bit sets after them; both go back
    // through LoadCells.
    uint8_t grid[81];
    DigitSet candidates[81];
    for (int cell = 0; cell < 81; ++cell) {
        grid[cell] = uint8_t(state[size_t(cell)]);
        candidates[cell] = DigitSet::FromBits(unsigned(state[81 + size_t(cell)]));
    }
    LoadCells(grid, candidates);
}

TEST_F(SameAsPlainRendering, EveryStepOfRealPuzzlesAtEveryLevel)
{
    std::ifstream file(NUMORRA_SOURCE_DIR "/tests/data/solver_sample.txt");
    std::string line;
    int puzzles = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        uint8_t givens[81];
        for (int i = 0; i < 81; ++i)
            givens[i] = uint8_t(line[i] - '0');
        ++puzzles;
        for (const int level : {1, 2, 3, 4}) {
            const std::string fast = SolvingPath(givens, level, SolveStep);
            const std::string plain = SolvingPath(givens, level, PlainSolveStep);
            ASSERT_EQ(fast, plain) << line.substr(0, 81) << " at level " << level;
        }
    }
    // Exactly 300 puzzles: without this, a missing or short data file would let the loop pass
    // having compared nothing.
    EXPECT_EQ(puzzles, 300);
}

TEST_F(SameAsPlainRendering, EachTechniqueOnItsOwnFromTheSameStates)
{
    // Drive the ladder on each puzzle and, before every step, ask every
    // technique on its own from a copy of the state: a technique that is
    // never reached by the ladder is compared too.
    using Technique = int (*)();
    const std::pair<Technique, Technique> pairs[] = {
        {NakedSingles, PlainNakedSingles},
        {HiddenSingle, PlainHiddenSingle},
        {LockedCandidates, PlainLockedCandidates},
        {[] { return NakedSubset(2); }, [] { return PlainNakedSubset(2); }},
        {[] { return HiddenSubset(2); }, [] { return PlainHiddenSubset(2); }},
        {[] { return NakedSubset(3); }, [] { return PlainNakedSubset(3); }},
        {[] { return HiddenSubset(3); }, [] { return PlainHiddenSubset(3); }},
        {[] { return NakedSubset(4); }, [] { return PlainNakedSubset(4); }},
        {[] { return HiddenSubset(4); }, [] { return PlainHiddenSubset(4); }},
        {[] { return Fish(2); }, [] { return PlainFish(2); }},
        {[] { return Fish(3); }, [] { return PlainFish(3); }},
        {[] { return Fish(4); }, [] { return PlainFish(4); }},
        {XYWing, PlainXYWing},
        {XYZWing, PlainXYZWing},
    };
    std::ifstream file(NUMORRA_SOURCE_DIR "/tests/data/solver_sample.txt");
    std::string line;
    // Only the first 40 sample puzzles are used; comment lines do not count toward them.
    for (int count = 0; count < 40 && std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        ++count;
        uint8_t givens[81];
        for (int i = 0; i < 81; ++i)
            givens[i] = uint8_t(line[i] - '0');
        ASSERT_EQ(InitSolver(givens), 1);
        // The do-while compares the techniques on the starting state as well as after each ladder
        // step, until SolveStep(4) finds nothing.
        do {
            const Snapshot state = TakeSnapshot();
            for (size_t t = 0; t < std::size(pairs); ++t) {
                const Outcome fast = Record(pairs[t].first);
                const Snapshot after = TakeSnapshot();
                // The plain rendering starts from the same state the solver's did, and must end in
                // the state the solver left.
                Restore(state); // back to the state before
                const Outcome plain = Record(pairs[t].second);
                ASSERT_EQ(fast.result, plain.result) << line.substr(0, 81) << " technique " << t;
                ASSERT_EQ(fast.changes, plain.changes) << line.substr(0, 81) << " technique " << t;
                ASSERT_EQ(TakeSnapshot(), after);
                // Restored again so the next technique, and finally SolveStep, begin from the
                // state before this round.
                Restore(state);
            }
        } while (SolveStep(4) != 0);
    }
}

} // namespace
