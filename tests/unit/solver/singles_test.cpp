// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/unit/solver/solver_fixture.h"

namespace {

using NakedSingles_ = SolverTest;

TEST_F(NakedSingles_, OneSweepPlacesEverySingleItMeets)
{
    const struct {
        const char* name;
        std::function<void()> setup;
        const char* first;  // changes of the first call
        const char* second; // changes of the second call
    } cases[] = {
        {"two independent singles", [] { SetCandidates(3, {4}); SetCandidates(60, {8}); },
         "r1c4=4 r7c7=8", ""},
        // Placing 5 in cell 10 leaves cell 11 (later in the sweep) with only 6.
        {"a single made further on", [] { SetCandidates(10, {5}); SetCandidates(11, {5, 6}); },
         "r2c2=5 r2c3=6", ""},
        // ...but cell 2 lies before cell 10, so it waits for the next call.
        {"a single made behind", [] { SetCandidates(10, {5}); SetCandidates(2, {5, 6}); },
         "r2c2=5", "r1c3=6"},
        // An unsolved cell without candidates is passed over, not placed.
        {"an empty mask", [] { SetCandidates(5, {}); SetCandidates(7, {3}); }, "r1c8=3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(""), 1);
        c.setup();
        const Outcome first = Record(NakedSingles);
        EXPECT_EQ(first.result, 1);
        EXPECT_EQ(first.changes, c.first);
        const Outcome second = Record(NakedSingles);
        EXPECT_EQ(second.result, *c.second ? 1 : 0);
        EXPECT_EQ(second.changes, c.second);
    }
    EXPECT_EQ(SolverGrid[5], 0); // the empty-mask cell of the last case
}

TEST_F(NakedSingles_, TheLastCellsOfAGridFillInOneSweep)
{
    std::string givens(Solution);
    givens[0] = givens[40] = givens[80] = '.';
    ASSERT_EQ(Load(givens), 1);
    EXPECT_EQ(Record(NakedSingles).changes, "r1c1=5 r5c5=5 r9c9=9");
    EXPECT_EQ(Record(NakedSingles).result, 0);
    EXPECT_EQ(Record(HiddenSingle).result, 0);
}

using HiddenSingle_ = SolverTest;

TEST_F(HiddenSingle_, PlacesOneDigitInUnitThenDigitOrder)
{
    const struct {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> calls; // changes of consecutive calls until one returns 0
    } cases[] = {
        // Row 0 holds 9 only in cell 5; box 0 holds 1 only in cell 10.
        {"rows before boxes",
         [] {
             KeepDigitOnlyAt(9, Row(0), {5});
             KeepDigitOnlyAt(1, Box(0), {4});
         },
         {"r1c6=9", "r2c2=1"}},
        // Row 3 holds 7 only in cell 34 and 4 only in cell 30.
        {"digit 4 before 7",
         [] {
             KeepDigitOnlyAt(7, Row(3), {7});
             KeepDigitOnlyAt(4, Row(3), {3});
         },
         {"r4c4=4", "r4c8=7"}},
        // Column 6 holds 2 only in cell 78, found as a column (unit 15).
        {"a column", [] { KeepDigitOnlyAt(2, Col(6), {8}); }, {"r9c7=2"}},
        {"nothing hidden", [] {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(""), 1);
        c.setup();
        ExpectProductiveCalls(HiddenSingle, c.calls);
        EXPECT_EQ(Record(HiddenSingle).changes, "");
    }
}

TEST_F(HiddenSingle_, ASolvedGridGivesNothingToEitherSingle)
{
    ASSERT_EQ(Load(Solution), 1);
    EXPECT_EQ(NakedSingles(), 0);
    EXPECT_EQ(HiddenSingle(), 0);
}

} // namespace
