// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>

#include "tests/support/play_fixture.h"

namespace {

using Hint = PlayTest;

// Cases where the selected cell itself is the one corrected.
TEST_F(Hint, TheSelectedCellWhenItNeedsIt)
{
    // Each case leaves the selected open cell needing a hint: empty, wrong and marked, or revealed
    // and then overwritten.
    const struct {
        const char* name;
        void (*prepare)(int cell);
    } cases[] = {
        {"open and empty", [](int) {}},
        {"open, wrong and marked", [](int c) { PlayerGrid[c] = WrongDigit(c); WrongMarks[c] = 1; }},
        {"revealed, then changed to a wrong digit", [](int c) { RevealCell(c); PlayerGrid[c] = WrongDigit(c); }},
    };
    for (const auto& c : cases) {
        ResetFake();
        LoadPuzzle();
        const int cell = OpenCell(12);
        c.prepare(cell);
        SelectedCell = cell;
        // Seeding with 3 lets the draw below show whether GiveHint used the generator.
        SeedRandom(3);

        GiveHint();

        EXPECT_EQ(SelectedCell, cell) << c.name;
        EXPECT_EQ(PlayerGrid[cell], Solution(cell)) << c.name;
        EXPECT_EQ(CellState[cell], Revealed) << c.name;
        EXPECT_EQ(WrongMarks[cell], 0) << c.name;
        EXPECT_EQ(Fake().repaints, 1) << c.name;
        EXPECT_EQ(Fake().focused, std::vector<Gadget>{BoardCanvas}) << c.name;
        // No draw from the generator was needed.
        RandomEngine expected(3);
        // A fresh engine seeded 3 gives the same next value only if GiveHint drew nothing.
        EXPECT_EQ(Random()(), expected()) << c.name;
        // Counts cells other than the target that differ from the loaded grid.
        // CurrentPuzzle.Givens is 0-based, so cell `other` is at index other - 1.
        int changed = 0;
        for (int other = 1; other <= 81; ++other)
            changed += PlayerGrid[other] != CurrentPuzzle.Givens[other - 1] && other != cell;
        EXPECT_EQ(changed, 0) << c.name;
    }
}

// When the selected cell is a given or already right, a random cell that
// needs a hint is corrected and selected; every such cell can come up.
TEST_F(Hint, ARandomCellOtherwise)
{
    // Runs once with a given selected and once with an open cell that already holds its right
    // digit.
    for (const bool selectGiven : {true, false}) {
        std::set<int> chosen;
        // Sixty seeds are enough to expect each of the three needy cells to come up.
        for (uint64_t seed = 0; seed < 60; ++seed) {
            ResetFake();
            LoadPuzzle();
            // The whole grid is solved and then three cells are undone: two emptied and one made
            // wrong.
            FillSolution();
            const int needy[] = {OpenCell(3), OpenCell(17), OpenCell(40)};
            for (int cell : needy)
                PlayerGrid[cell] = cell == needy[1] ? WrongDigit(cell) : 0;
            const int start = selectGiven ? GivenCell() : OpenCell(0);
            SelectedCell = start;
            SeedRandom(seed);

            GiveHint();

            const int target = int(SelectedCell);
            ASSERT_TRUE(target == needy[0] || target == needy[1] || target == needy[2]) << target;
            EXPECT_EQ(PlayerGrid[target], Solution(target));
            EXPECT_EQ(CellState[target], Revealed);
            // The selected cell is left as it was: a given or a right digit.
            EXPECT_EQ(PlayerGrid[start], Solution(start));
            int stillNeedy = 0;
            for (int cell : needy)
                stillNeedy += PlayerGrid[cell] != Solution(cell);
            // Exactly one of the three is corrected for each hint.
            EXPECT_EQ(stillNeedy, 2);
            chosen.insert(target);
        }
        EXPECT_EQ(chosen.size(), 3u) << (selectGiven ? "from a given" : "from a right digit");
    }
}

// With a single cell left to correct, every seed must pick it. Finishing the grid by a hint raises
// no message and leaves PuzzleSolved at 0.
TEST_F(Hint, TheOnlyDifferingCellIsAlwaysChosen)
{
    for (uint64_t seed = 0; seed < 10; ++seed) {
        ResetFake();
        LoadPuzzle();
        FillSolution();
        const int last = OpenCell(25);
        PlayerGrid[last] = 0;
        SelectedCell = GivenCell();
        SeedRandom(seed);
        GiveHint();
        EXPECT_EQ(SelectedCell, last);
        EXPECT_EQ(PlayerGrid[last], Solution(last));
        EXPECT_TRUE(Fake().messages.empty());
        EXPECT_EQ(PuzzleSolved, 0);
    }
}

// When nothing differs from the solution, the hint changes nothing: no selection move, no reveal,
// no repaint, no focus and no message.
TEST_F(Hint, NothingWhenEveryCellMatches)
{
    LoadPuzzle();
    FillSolution();
    const int selected = OpenCell(4);
    SelectedCell = selected;
    GiveHint();
    EXPECT_EQ(SelectedCell, selected);
    EXPECT_EQ(CellState[selected], Open);
    EXPECT_EQ(Fake().repaints, 0);
    EXPECT_TRUE(Fake().focused.empty());
    EXPECT_TRUE(Fake().messages.empty());
}

} // namespace
