// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/tight_subsets.h"
#include "tests/support/in_language.h"
#include "tests/unit/solver/solver_fixture.h"

namespace {

using CandidateGridState = SolverTest;

TEST_F(CandidateGridState, EmptyGridLeavesEveryDigitPossible)
{
    // The fixture's SetUp loads an empty grid, so before any call each cell holds 0 and keeps all
    // nine candidates.
    for (int cell = 0; cell < 81; ++cell) {
        EXPECT_EQ(SolverGrid[cell], 0) << cell;
        EXPECT_EQ(CandidateGrid[cell], DigitSet::All()) << cell;
    }
}

TEST_F(CandidateGridState, GivensArePlacedAndClearedFromTheirPeers)
{
    // Load returns 1 when every given fits; the 9 goes to cell 0 (r1c1) and the 8 to cell 80
    // (r9c9).
    ASSERT_EQ(Load("9........" "........." "........." "........." "........." "........." "........."
                   "........." "........8"),
              1);
    EXPECT_EQ(SolverGrid[0], 9);
    EXPECT_EQ(SolverGrid[80], 8);
    EXPECT_EQ(CandidateGrid[0], DigitSet{});
    EXPECT_EQ(CandidateGrid[8], DigitSet::All() - MaskOf({9, 8})); // sees both: row 0 and column 8
    // Cell 40 is the centre cell, in row 4, column 4 and box 4. It shares no unit with cell 0 or
    // cell 80, so it keeps every digit.
    EXPECT_EQ(CandidateGrid[40], DigitSet::All());
}

TEST_F(CandidateGridState, ClashingGivensStopTheLoadAtTheLaterOne)
{
    // Two 5s in row 0 (cells 2 and 7) and a given after them in cell 20.
    ASSERT_EQ(Load("..5....5." "........." "..3"), 0);
    EXPECT_EQ(SolverGrid[2], 5);
    // The clashing 5 is not placed, but cell 7 still lost 5 as a row peer of cell 2.
    EXPECT_EQ(SolverGrid[7], 0);
    EXPECT_EQ(CandidateGrid[7], DigitSet::All() - MaskOf({5}));
    EXPECT_EQ(SolverGrid[20], 0);
    // Cell 20 shares box 0 with cell 2, so it loses the 5. The 3 after the clash is never placed.
    EXPECT_EQ(CandidateGrid[20], DigitSet::All() - MaskOf({5}));
}

TEST_F(CandidateGridState, ADigitOutsideOneToNineIsRefused)
{
    uint8_t grid[81] = {};
    grid[10] = 12;
    // A value of 12 makes InitSolver return 0 and leaves the cell empty.
    EXPECT_EQ(InitSolver(grid), 0);
    EXPECT_EQ(SolverGrid[10], 0);
}

TEST_F(CandidateGridState, PlaceDigitClearsTheDigitFromExactlyThePeers)
{
    SetCandidates(30, {1, 2}); // not a candidate of 40: still placed
    SetCandidates(40, {3});
    PlaceDigit(40, 9);
    EXPECT_EQ(SolverGrid[40], 9);
    EXPECT_EQ(CandidateGrid[40], DigitSet{});
    for (int cell = 0; cell < 81; ++cell) {
        // Cells 40 and 30 had their masks set by hand, so they are checked apart from the rest.
        if (cell == 40 || cell == 30)
            continue;
        // Only peers of cell 40 lose the 9, and they lose nothing else.
        const DigitSet expected = PeerMatrix[40][cell] ? DigitSet::All() - MaskOf({9}) : DigitSet::All();
        EXPECT_EQ(CandidateGrid[cell], expected) << cell;
    }
    EXPECT_EQ(CandidateGrid[30], MaskOf({1, 2}));
}

TEST_F(CandidateGridState, TheDigitPlacesFollowEveryWayOfChangingTheGrids)
{
    ASSERT_EQ(Load("9.......................................................................3.....8"), 1);
    EXPECT_TRUE(DigitPlacesAgree());
    SetCandidates(30, {1, 2});
    EXPECT_TRUE(DigitPlacesAgree());
    PlaceDigit(40, 5);
    RemoveCandidates(41, MaskOf({1, 2, 3}));
    EXPECT_TRUE(DigitPlacesAgree());
    // Placing a digit over an existing one must still keep the places table consistent.
    PlaceDigit(40, 6); // over the 5
    EXPECT_TRUE(DigitPlacesAgree());
    const SolverState state = SaveSolver();
    // The empty load wipes the state, so the next checks show that LoadSolver and LoadCells each
    // rebuild DigitPlaces by themselves.
    ASSERT_EQ(Load(""), 1);
    LoadSolver(state);
    EXPECT_TRUE(DigitPlacesAgree());
    LoadCells(state.grid, state.candidates);
    EXPECT_TRUE(DigitPlacesAgree());
    EXPECT_EQ(std::memcmp(state.places.places, DigitPlaces.places, sizeof DigitPlaces.places), 0);
}

TEST_F(CandidateGridState, RemoveCandidatesReportsWhetherAnythingWent)
{
    SetCandidates(3, {2, 7});
    // It returns 0 when no digit of the mask is present, and the cell's mask stays as it was.
    EXPECT_EQ(RemoveCandidates(3, MaskOf({5})), 0);
    EXPECT_EQ(CandidateGrid[3], MaskOf({2, 7}));
    EXPECT_EQ(RemoveCandidates(3, MaskOf({5, 7})), 1); // only the 7 was there
    EXPECT_EQ(CandidateGrid[3], MaskOf({2}));
    PlaceDigit(50, 4);
    // PlaceDigit empties the cell's candidates (see above), so even the full mask removes nothing.
    EXPECT_EQ(RemoveCandidates(50, DigitSet::All()), 0); // a solved cell has nothing left
}

TEST_F(CandidateGridState, TheChangeLogRecordsInOrderLowestDigitFirst)
{
    // Record points SolverChangeLog at a local list only while the lambda runs.
    const Outcome outcome = Record([] {
        RemoveCandidates(80, MaskOf({9, 2, 5}));
        PlaceDigit(0, 6);
        RemoveCandidates(80, MaskOf({2})); // already gone: nothing recorded
        return 1;
    });
    // The removals come out as 2, 5, 9 whatever order the digits were listed in. The peer clearing
    // done by PlaceDigit(0, 6) leaves no entries, only the placement does.
    EXPECT_EQ(outcome.changes, "r9c9-2 r9c9-5 r9c9-9 r1c1=6");
    // Off again: nothing is recorded and nothing breaks.
    EXPECT_EQ(RemoveCandidates(40, MaskOf({1})), 1);
}

TEST(TightSubsets, SameSetsInTheSameOrderAsTryingEveryValue)
{
    BuildBoardTables();
    // Pseudo-random masks, sizes and allowed members against the plain way:
    // every value 1-511 in increasing order, filtered.
    uint32_t seed = 12345;
    // This is a linear congruential step, and only the upper bits of the state are returned.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, int(seed >> 16); };
    for (int round = 0; round < 400; ++round) {
        int values[9];
        for (int& value : values) {
            value = 0;
            // Each of the nine bits is set with a chance of about one in three.
            for (int bit = 0; bit < 9; ++bit)
                if (next() % 3 == 0)
                    value |= 1 << bit;
        }
        const int allowed = next() % 512;
        const int n = 1 + next() % 4;
        std::vector<std::pair<int, int>> expected, actual;
        // This is the reference search: each size-n subset of allowed, in increasing value, whose
        // joined values hold exactly n bits.
        for (int set = 1; set < 512; ++set) {
            if (std::popcount(unsigned(set)) != n || (set & ~allowed))
                continue;
            int joined = 0;
            for (int k = 0; k < 9; ++k)
                if (set & (1 << k))
                    joined |= values[k];
            if (std::popcount(unsigned(joined)) == n)
                expected.push_back({set, joined});
        }
        // The visitor returns false, so the search goes on and every match is collected.
        ForEachTightSubset(allowed, n, values, [&](int set, int joined) {
            actual.push_back({set, joined});
            return false;
        });
        ASSERT_EQ(actual, expected) << "round " << round;
    }
    // The search stops at the first set the visitor accepts.
    const int values[9] = {1, 1, 2, 2, 0, 0, 0, 0, 0};
    int visits = 0;
    EXPECT_TRUE(ForEachTightSubset(511, 1, values, [&](int, int) { return ++visits == 2; }));
    EXPECT_EQ(visits, 2);
}

// The names are the same English texts in every language: the game
// translates a name where it shows it.
TEST(TechniqueNames, NamesAndLevelsOfEveryIdInEnglishWhateverTheLanguage)
{
    const struct {
        int id;
        const char* name;
        int level;
    } cases[] = {
        {1, "Naked single", 1},  {2, "Hidden single", 1}, {3, "Pointing / box-line", 2},
        {4, "Naked pair", 2},    {5, "Hidden pair", 2},   {6, "Naked triple", 3},
        {7, "Hidden triple", 3}, {8, "X-Wing", 3},        {9, "Swordfish", 3},
        {10, "XY-Wing", 4},      {11, "XYZ-Wing", 4},     {0, "-", 1},
        {12, "-", 1},            {-1, "-", 1},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(TechniqueName(c.id), c.name) << c.id;
        EXPECT_EQ(TechniqueLevel(c.id), c.level) << c.id;
    }
    InLanguage german("de");
    // This proves the German catalogue is really active, so the loop below tests something.
    ASSERT_STREQ(gettext("Naked single"), "Nackter Einer") << "the build tree's German catalogue";
    for (const auto& c : cases)
        EXPECT_STREQ(TechniqueName(c.id), c.name) << c.id << " in German";
}

} // namespace
