// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/unit/solver/solver_fixture.h"

namespace {

struct WingCase {
    const char* name;
    std::function<void()> setup;
    const char* changes; // "" when nothing is found
};

class Wings : public SolverTest {
protected:
    void Check(const WingCase& c, const std::function<int()>& technique)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(""), 1);
        c.setup();
        const Snapshot before = TakeSnapshot();
        const Outcome outcome = Record(technique);
        EXPECT_EQ(outcome.result, *c.changes ? 1 : 0);
        EXPECT_EQ(outcome.changes, c.changes);
        if (!*c.changes) {
            EXPECT_EQ(TakeSnapshot(), before);
        }
    }
};

// Pivot {1,2} in cell 0, pincers {1,5} in cell 4 (row 0) and {2,5} in cell 27
// (column 0): cell 31 sees both; the pivot, which also sees both, holds no 5.
void XYWingAtCell0()
{
    SolverTest::SetCandidates(0, {1, 2});
    SolverTest::SetCandidates(4, {1, 5});
    SolverTest::SetCandidates(27, {2, 5});
}

// Pivot {7,8} in cell 80, pincers {7,9} in cell 62 and {8,9} in cell 72.
void XYWingAtCell80()
{
    SolverTest::SetCandidates(80, {7, 8});
    SolverTest::SetCandidates(62, {7, 9});
    SolverTest::SetCandidates(72, {8, 9});
}

// Pivot {1,2,3} in cell 40, pincers {1,3} in 30 and {2,3} in 32: an XYZ-Wing
// whose 3s the rest of the centre box loses.
void XYZWingAtCell40()
{
    SolverTest::SetCandidates(40, {1, 2, 3});
    SolverTest::SetCandidates(30, {1, 3});
    SolverTest::SetCandidates(32, {2, 3});
}

TEST_F(Wings, XYWing)
{
    const WingCase cases[] = {
        {"pincers in a row and a column", XYWingAtCell0, "r4c5-5"},
        {"nothing to remove, the next pivot",
         [] {
             XYWingAtCell0();
             SolverTest::RemoveDigitFrom(5, {31});
             XYWingAtCell80();
         },
         "r7c1-9 r7c2-9 r7c3-9 r9c7-9 r9c8-9"},
        // A peer equal to the pivot shares both digits: no pincer.
        {"pincer equal to the pivot",
         [] {
             SolverTest::SetCandidates(0, {1, 2});
             SolverTest::SetCandidates(4, {1, 2});
             SolverTest::SetCandidates(27, {1, 2});
         },
         ""},
        {"no cell of two candidates", [] {}, ""},
        // An XYZ-Wing is no XY-Wing.
        {"three-candidate pivot", XYZWingAtCell40, ""},
    };
    for (const auto& c : cases)
        Check(c, XYWing);
}

TEST_F(Wings, XYZWing)
{
    const WingCase cases[] = {
        // Only the rest of the centre box sees all three cells.
        {"centre box", XYZWingAtCell40, "r4c5-3 r5c4-3 r5c6-3 r6c4-3 r6c5-3 r6c6-3"},
        // The same with no 3 left in those cells; pivot {4,5,6} in cell 70 with
        // pincers {4,6} in 60 and {5,6} in 80 comes next.
        {"nothing to remove, the next pivot",
         [] {
             XYZWingAtCell40();
             SolverTest::RemoveDigitFrom(3, {31, 39, 41, 48, 49, 50});
             SolverTest::SetCandidates(70, {4, 5, 6});
             SolverTest::SetCandidates(60, {4, 6});
             SolverTest::SetCandidates(80, {5, 6});
         },
         "r7c8-6 r7c9-6 r8c7-6 r8c9-6 r9c7-6 r9c8-6"},
        {"equal pincers",
         [] {
             SolverTest::SetCandidates(40, {1, 2, 3});
             SolverTest::SetCandidates(30, {1, 3});
             SolverTest::SetCandidates(32, {1, 3});
         },
         ""},
        {"no cell of two candidates", [] { SolverTest::SetCandidates(40, {1, 2, 3}); }, ""},
        // A pincer must lie within the pivot's digits.
        {"pincer with a foreign digit",
         [] {
             SolverTest::SetCandidates(40, {1, 2, 3});
             SolverTest::SetCandidates(30, {1, 4});
             SolverTest::SetCandidates(32, {2, 4});
         },
         ""},
    };
    for (const auto& c : cases)
        Check(c, XYZWing);
}

} // namespace
