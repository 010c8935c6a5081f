// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/unit/solver/solver_fixture.h"

namespace {

using LockedCandidates_ = SolverTest;

TEST_F(LockedCandidates_, FirstProductivePatternInScanOrder)
{
    const struct {
        const char* name;
        std::function<void()> setup;
        const char* changes;
    } cases[] = {
        // Box 0 holds 7 only in row 1: the rest of row 1 loses it.
        {"pointing along a row", [] { KeepDigitOnlyAt(7, Box(0), {3, 4, 5}); },
         "r2c4-7 r2c5-7 r2c6-7 r2c7-7 r2c8-7 r2c9-7"},
        // Only cell 40 of box 4 holds 2: row 4, then column 4, in one call.
        {"a lone cell points both ways", [] { KeepDigitOnlyAt(2, Box(4), {4}); },
         "r5c1-2 r5c2-2 r5c3-2 r5c7-2 r5c8-2 r5c9-2 r1c5-2 r2c5-2 r3c5-2 r7c5-2 r8c5-2 r9c5-2"},
        // The 7s of box 0 point along row 1, which holds no other 7: passed
        // over; box 2's 3s in column 8 come next.
        {"pointing with nothing to remove",
         [] {
             KeepDigitOnlyAt(7, Row(1), {0, 1, 2});
             KeepDigitOnlyAt(7, Box(0), {3, 4, 5});
             KeepDigitOnlyAt(3, Box(2), {2, 5, 8});
         },
         "r4c9-3 r5c9-3 r6c9-3 r7c9-3 r8c9-3 r9c9-3"},
        // Row 2 holds 5 only inside box 1: rows 0 and 1 of the box lose it.
        {"box-line along a row", [] { KeepDigitOnlyAt(5, Row(2), {3, 4, 5}); },
         "r1c4-5 r1c5-5 r1c6-5 r2c4-5 r2c5-5 r2c6-5"},
        // The same, and box 8's 1s in row 6: pointing anywhere comes first.
        {"pointing before box-line",
         [] {
             KeepDigitOnlyAt(5, Row(2), {3, 4, 5});
             KeepDigitOnlyAt(1, Box(8), {0, 1, 2});
         },
         "r7c1-1 r7c2-1 r7c3-1 r7c4-1 r7c5-1 r7c6-1"},
        // Column 8 (line 17) holds 9 only inside box 8.
        {"box-line along a column", [] { KeepDigitOnlyAt(9, Col(8), {6, 7, 8}); },
         "r7c7-9 r7c8-9 r8c7-9 r8c8-9 r9c7-9 r9c8-9"},
        // Lines before digits: row 0's 8 (in box 2) before row 1's 4 (in box 0).
        {"rows in order, then digits",
         [] {
             KeepDigitOnlyAt(4, Row(1), {0, 1});
             KeepDigitOnlyAt(8, Row(0), {6, 8});
         },
         "r2c7-8 r2c8-8 r2c9-8 r3c7-8 r3c8-8 r3c9-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(""), 1);
        c.setup();
        ExpectProductiveCalls(LockedCandidates, {c.changes});
    }
}

TEST_F(LockedCandidates_, NoPatternLeavesTheGridAlone)
{
    const Snapshot before = TakeSnapshot();
    EXPECT_EQ(Record(LockedCandidates).result, 0);
    EXPECT_EQ(TakeSnapshot(), before);
    // Every pattern already applied: the second call finds nothing either.
    KeepDigitOnlyAt(5, Row(2), {3, 4, 5});
    EXPECT_EQ(LockedCandidates(), 1);
    const Snapshot applied = TakeSnapshot();
    EXPECT_EQ(Record(LockedCandidates).result, 0);
    EXPECT_EQ(TakeSnapshot(), applied);
}

} // namespace
