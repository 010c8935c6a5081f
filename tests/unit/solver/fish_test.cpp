// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/unit/solver/solver_fixture.h"

namespace {

// Digit 5 only in columns 2 and 7 of rows 1 and 6; column 2 also holds a 5 in
// row 4 unless told otherwise, column 7 none.
void RowXWingOfFives(bool withRow4)
{
    SolverTest::KeepDigitOnlyAt(5, Row(1), {2, 7});
    SolverTest::KeepDigitOnlyAt(5, Row(6), {2, 7});
    if (withRow4)
        SolverTest::KeepDigitOnlyAt(5, Col(2), {1, 4, 6});
    else
        SolverTest::KeepDigitOnlyAt(5, Col(2), {1, 6});
    SolverTest::KeepDigitOnlyAt(5, Col(7), {1, 6});
}

// Rows 0, 3 and 6 hold 3 in columns {1,4}, {4,7} and {1,4,7}; column 1 also
// in row 8: a swordfish of 2, 2 and 3 cells, and no X-Wing.
void SetUpSwordfishOfThrees()
{
    SolverTest::KeepDigitOnlyAt(3, Row(0), {1, 4});
    SolverTest::KeepDigitOnlyAt(3, Row(3), {4, 7});
    SolverTest::KeepDigitOnlyAt(3, Row(6), {1, 4, 7});
    SolverTest::KeepDigitOnlyAt(3, Col(1), {0, 6, 8});
    SolverTest::KeepDigitOnlyAt(3, Col(4), {0, 3, 6});
    SolverTest::KeepDigitOnlyAt(3, Col(7), {3, 6});
}

using Fish_ = SolverTest;

TEST_F(Fish_, FirstProductivePatternByDigitOrientationAndLines)
{
    const struct {
        const char* name;
        int size;
        std::function<void()> setup;
        std::vector<std::string> calls;
    } cases[] = {
        {"x-wing on rows", 2, [] { RowXWingOfFives(true); }, {"r5c3-5"}},
        // Columns 0 and 3 hold 4 only in rows 2 and 5; row 2 also in column 8.
        // Every pattern of digit 4 comes before any of 5, columns or not.
        {"digit 4 before 5", 2,
         [] {
             RowXWingOfFives(true);
             KeepDigitOnlyAt(4, Col(0), {2, 5});
             KeepDigitOnlyAt(4, Col(3), {2, 5});
             KeepDigitOnlyAt(4, Row(2), {0, 3, 8});
             KeepDigitOnlyAt(4, Row(5), {0, 3});
         },
         {"r3c9-4", "r5c3-5"}},
        // Columns 0 and 1 hold 5 only in rows 7 and 8: found after the rows'
        // x-wing although its base lines are lower.
        {"rows before columns", 2,
         [] {
             RowXWingOfFives(true);
             KeepDigitOnlyAt(5, Col(0), {7, 8});
             KeepDigitOnlyAt(5, Col(1), {7, 8});
         },
         {"r5c3-5", "r8c4-5 r8c5-5 r8c6-5 r8c7-5 r8c9-5 r9c4-5 r9c5-5 r9c6-5 r9c7-5 r9c9-5"}},
        // The 5s form an x-wing with nothing to remove either way; digit 7's
        // rows 0 and 8 (columns 0 and 8, which also hold a 7 in row 4) follow.
        {"nothing to remove", 2,
         [] {
             RowXWingOfFives(false);
             KeepDigitOnlyAt(7, Row(0), {0, 8});
             KeepDigitOnlyAt(7, Row(8), {0, 8});
             KeepDigitOnlyAt(7, Col(0), {0, 4, 8});
             KeepDigitOnlyAt(7, Col(8), {0, 4, 8});
         },
         {"r5c1-7 r5c9-7"}},
        {"swordfish of 2, 2 and 3 cells", 3,
         SetUpSwordfishOfThrees,
         {"r9c2-3"}},
        // Row 0 holds no 6 (placed in cell 0); row 2 holds 6 only in columns 3
        // and 5. A line without the digit never joins a base set.
        {"a line without the digit", 2,
         [] {
             PlaceDigit(0, 6);
             KeepDigitOnlyAt(6, Row(2), {3, 5});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(""), 1);
        c.setup();
        const auto fish = [&] { return Fish(c.size); };
        ExpectProductiveCalls(fish, c.calls);
        ExpectNothingFound(fish);
    }
}

TEST_F(Fish_, ASwordfishIsNoXWing)
{
    SetUpSwordfishOfThrees();
    EXPECT_EQ(Fish(2), 0);
}

} // namespace
