// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/unit/solver/solver_fixture.h"

namespace {

using Ladder = SolverTest;

TEST_F(Ladder, EachLevelClimbsOnlyAsFarAsItsTechniques)
{
    // Entry i of each case's expected is the result at levels[i].
    const int levels[] = {0, 1, 2, 3, 4, 9};
    const struct {
        const char* name;
        std::function<void()> setup;
        int expected[6]; // at levels 0, 1, 2, 3, 4, 9
    } cases[] = {
        {"nothing to do", [] {}, {0, 0, 0, 0, 0, 0}},
        {"solved", [] { ASSERT_EQ(Load(Solution), 1); }, {0, 0, 0, 0, 0, 0}},
        {"naked single", [] { SetCandidates(40, {5}); }, {1, 1, 1, 1, 1, 1}},
        {"hidden single", [] { KeepDigitOnlyAt(9, Row(0), {5}); }, {2, 2, 2, 2, 2, 2}},
        {"pointing", [] { KeepDigitOnlyAt(7, Box(0), {3, 4, 5}); }, {0, 0, 3, 3, 3, 3}},
        {"naked pair only",
         [] {
             // Cells 0 and 1 share row 0 and box 0 and hold only 3 and 8; no single exists, so
             // levels 0 and 1 find nothing.
             SetCandidates(0, {3, 8});
             SetCandidates(1, {3, 8});
         },
         {0, 0, 4, 4, 4, 4}},
        {"x-wing only",
         [] {
             KeepDigitOnlyAt(5, Row(1), {2, 7});
             KeepDigitOnlyAt(5, Row(6), {2, 7});
             KeepDigitOnlyAt(5, Col(2), {1, 4, 6});
             KeepDigitOnlyAt(5, Col(7), {1, 6});
         },
         {0, 0, 0, 8, 8, 8}},
        {"xy-wing only",
         [] {
             // Pivot cell 0 {1,2} sees cell 4 {1,5} in its row and cell 27 {2,5} in its column;
             // r4c5 sees both wings and can lose 5.
             SetCandidates(0, {1, 2});
             SetCandidates(4, {1, 5});
             SetCandidates(27, {2, 5});
         },
         {0, 0, 0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(levels[i]));
            // Reloaded for each level, since a productive step at one level would change the state
            // the next level starts from.
            ASSERT_EQ(Load(""), 1);
            c.setup();
            const Snapshot before = TakeSnapshot();
            EXPECT_EQ(SolveStep(levels[i]), c.expected[i]);
            // A zero result must leave digits and candidates untouched; any other result must
            // change them.
            if (c.expected[i] == 0)
                EXPECT_EQ(TakeSnapshot(), before);
            else
                EXPECT_NE(TakeSnapshot(), before);
        }
    }
}

TEST_F(Ladder, AStepAppliesOneTechniqueOnly)
{
    // Cell 40 is a naked single; row 0 holds 9 only in cell 5.
    SetCandidates(40, {5});
    KeepDigitOnlyAt(9, Row(0), {5});
    // SolveStep stops at the first technique that works: only the naked single is applied, and the
    // hidden single waits for the second call.
    const Outcome first = Record([] { return SolveStep(1); });
    EXPECT_EQ(first.result, 1);
    EXPECT_EQ(first.changes, "r5c5=5");
    const Outcome second = Record([] { return SolveStep(1); });
    EXPECT_EQ(second.result, 2);
    EXPECT_EQ(second.changes, "r1c6=9");
}

TEST_F(Ladder, SolveToEndReportsTheHardestStepAndWhatIsLeft)
{
    // Three cells open in a solved grid: naked singles only.
    std::string givens(Solution);
    givens[0] = givens[40] = givens[80] = '.';
    ASSERT_EQ(Load(givens), 1);
    int hardest = -1;
    // Returns the number of cells still open and stores the hardest step's id, 1 here since only
    // naked singles were needed.
    EXPECT_EQ(SolveToEnd(4, &hardest), 0);
    EXPECT_EQ(hardest, 1);
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(SolverGrid[cell], Solution[cell] - '0') << cell;

    // An empty grid: nothing can be done at all.
    ASSERT_EQ(Load(""), 1);
    // On an empty grid no step succeeds: all 81 cells stay open, hardest becomes 0, and a null
    // pointer is accepted.
    EXPECT_EQ(SolveToEnd(4, &hardest), 81);
    EXPECT_EQ(hardest, 0);
    EXPECT_EQ(SolveToEnd(4, nullptr), 81);
}

} // namespace
