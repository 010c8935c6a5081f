// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/unit/solver/solver_fixture.h"

namespace {

struct SubsetCase {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> calls; // changes of consecutive productive calls
};

class Subsets : public SolverTest {
protected:
    void Check(const SubsetCase& c, const std::function<int()>& technique)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(""), 1);
        c.setup();
        ExpectProductiveCalls(technique, c.calls);
        ExpectNothingFound(technique);
    }
};

TEST_F(Subsets, NakedPairs)
{
    const SubsetCase cases[] = {
        // Cells 0 and 1 hold {3,8}: row 0 first, box 0 on the next call.
        {"row before box",
         [] {
             SetCandidates(0, {3, 8});
             SetCandidates(1, {3, 8});
         },
         {"r1c3-3 r1c3-8 r1c4-3 r1c4-8 r1c5-3 r1c5-8 r1c6-3 r1c6-8 r1c7-3 r1c7-8 r1c8-3 r1c8-8 r1c9-3 r1c9-8",
          "r2c1-3 r2c1-8 r2c2-3 r2c2-8 r2c3-3 r2c3-8 r3c1-3 r3c1-8 r3c2-3 r3c2-8 r3c3-3 r3c3-8"}},
        // The same pair with the rest of row 0 already clear of 3 and 8:
        // passed over in the row, found in box 0.
        {"nothing to remove in the row",
         [] {
             SetCandidates(0, {3, 8});
             SetCandidates(1, {3, 8});
             KeepDigitOnlyAt(3, Row(0), {0, 1});
             KeepDigitOnlyAt(8, Row(0), {0, 1});
         },
         {"r2c1-3 r2c1-8 r2c2-3 r2c2-8 r2c3-3 r2c3-8 r3c1-3 r3c1-8 r3c2-3 r3c2-8 r3c3-3 r3c3-8"}},
        // A cell of one candidate and one of two make a pair too (row 3, cells
        // 27 and 28); cells 30 and 33 are a pair as well, but later in order.
        // Box 3 holds no other 4 or 6, so the pair has nothing to do there.
        {"a pair with a single",
         [] {
             SetCandidates(27, {4});
             SetCandidates(28, {4, 6});
             SetCandidates(30, {1, 2});
             SetCandidates(33, {1, 2});
             KeepDigitOnlyAt(4, Box(3), {0, 1});
             KeepDigitOnlyAt(6, Box(3), {0, 1});
         },
         {"r4c5-4 r4c5-6 r4c6-4 r4c6-6 r4c8-4 r4c8-6 r4c9-4 r4c9-6",
          "r4c3-1 r4c3-2 r4c5-1 r4c5-2 r4c6-1 r4c6-2 r4c8-1 r4c8-2 r4c9-1 r4c9-2"}},
    };
    for (const auto& c : cases)
        Check(c, [] { return NakedSubset(2); });
}

TEST_F(Subsets, NakedTriples)
{
    // Column 4, rows 0, 4 and 8: {1,2}, {2,3}, {1,3}; no pair among them.
    const SubsetCase triple = {
        "three cells, three digits",
        [] {
            SetCandidates(4, {1, 2});
            SetCandidates(40, {2, 3});
            SetCandidates(76, {1, 3});
        },
        {"r2c5-1 r2c5-2 r2c5-3 r3c5-1 r3c5-2 r3c5-3 r4c5-1 r4c5-2 r4c5-3 r6c5-1 r6c5-2 r6c5-3 "
         "r7c5-1 r7c5-2 r7c5-3 r8c5-1 r8c5-2 r8c5-3"}};
    Check(triple, [] { return NakedSubset(3); });
    ASSERT_EQ(Load(""), 1);
    triple.setup();
    EXPECT_EQ(NakedSubset(2), 0);
}

TEST_F(Subsets, HiddenPairs)
{
    const SubsetCase cases[] = {
        // Row 0: 4 and 6 only at positions 2 and 7, which hold every digit.
        {"two digits in two cells",
         [] {
             KeepDigitOnlyAt(4, Row(0), {2, 7});
             KeepDigitOnlyAt(6, Row(0), {2, 7});
         },
         {"r1c3-1 r1c3-2 r1c3-3 r1c3-5 r1c3-7 r1c3-8 r1c3-9 r1c8-1 r1c8-2 r1c8-3 r1c8-5 r1c8-7 r1c8-8 r1c8-9"}},
        // Cells 2 and 7 already hold just {4,6}: passed over; row 8's {1,2}
        // in cells 72 and 73 comes next.
        {"nothing else in the cells",
         [] {
             SetCandidates(2, {4, 6});
             SetCandidates(7, {4, 6});
             KeepDigitOnlyAt(4, Row(0), {2, 7});
             KeepDigitOnlyAt(6, Row(0), {2, 7});
             KeepDigitOnlyAt(1, Row(8), {0, 1});
             KeepDigitOnlyAt(2, Row(8), {0, 1});
         },
         {"r9c1-3 r9c1-4 r9c1-5 r9c1-6 r9c1-7 r9c1-8 r9c1-9 r9c2-3 r9c2-4 r9c2-5 r9c2-6 r9c2-7 r9c2-8 r9c2-9"}},
        // A 4 placed in row 0 and 6 only at positions 2 and 7: {4,6} would
        // look like a hidden pair, but a placed digit rules the set out.
        {"a placed digit",
         [] {
             PlaceDigit(0, 4);
             KeepDigitOnlyAt(6, Row(0), {2, 7});
         },
         {}},
    };
    for (const auto& c : cases)
        Check(c, [] { return HiddenSubset(2); });
}

TEST_F(Subsets, HiddenTriple)
{
    // Box 8: digits 1, 5 and 9 only in its cells 0, 4 and 8 (cells 60, 70, 80).
    const SubsetCase triple = {"three digits in three cells",
                               [] {
                                   KeepDigitOnlyAt(1, Box(8), {0, 4});
                                   KeepDigitOnlyAt(5, Box(8), {4, 8});
                                   KeepDigitOnlyAt(9, Box(8), {0, 8});
                               },
                               {"r7c7-2 r7c7-3 r7c7-4 r7c7-6 r7c7-7 r7c7-8 r8c8-2 r8c8-3 r8c8-4 r8c8-6 r8c8-7 "
                                "r8c8-8 r9c9-2 r9c9-3 r9c9-4 r9c9-6 r9c9-7 r9c9-8"}};
    Check(triple, [] { return HiddenSubset(3); });
    ASSERT_EQ(Load(""), 1);
    triple.setup();
    EXPECT_EQ(HiddenSubset(2), 0);
}

} // namespace
