// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>

#include "app/event_loop.h"
#include "play/address_space.h"
#include "play/play.h"
#include "state/game_state.h"
#include "puzzles/puzzles.h"
#include "core/random.h"
#include "tests/support/fake_gui.h"
#include "tests/support/puzzle_writer.h"

namespace {

using namespace puzzle_test;

// The loop driven by scripted events; puzzle files live in a directory of the
// test's own, with nothing in the fallback directory.
class EventLoop : public GameWithPuzzleDirectory {
protected:
    // The base class prepares the test's puzzle directory first. Seeding with a fixed value makes
    // anything drawn from the game's random generator repeat from run to run, so the puzzles
    // picked and the texts checked stay the same.
    void SetUp() override
    {
        GameWithPuzzleDirectory::SetUp();
        SeedRandom(9);
    }

    // Writes the level's puzzle file into the test's own directory, holding a single record with
    // givenCount given cells. Test 418 reads that count back as CurrentPuzzle.GivenCount.
    void WriteLevel(int level, int givenCount)
    {
        WriteBytes(dir_.path() / PuzzleFileName(level), PuzzleFileBytes({SampleRecord(givenCount, 8, level)}));
    }
    // Appends one gadget event to the fake GUI's script, which RunEventLoop takes in order. type
    // picks the kind of event (a canvas press, a typed character, the window's print key), x and y
    // give a position and key gives a character.
    static void Queue(Gadget gadget, int type = 0, double x = 0, double y = 0, int key = 0)
    {
        Fake().events.push_back(FakeEvent{EventCodeGadget, gadget, type, x, y, key});
    }
    // Runs the real loop over whatever has been queued; the tests call it again for each later
    // batch of events.
    static void Run() { RunEventLoop(); }

};

TEST_F(EventLoop, CheckReportsTheCountOfWrongCells)
{
    WriteLevel(1, 30);
    StartNewPuzzle();
    ASSERT_EQ(PuzzleLoaded, 1);
    const struct {
        int wrong;
        const char* text;
    } cases[] = {
        {0, "No mistakes found."},
        {1, "1 cell(s) wrong, marked red."},
        {12, "12 cell(s) wrong, marked red."},
    };
    // For each case, the same loaded puzzle is refilled from scratch, so earlier cases leave
    // nothing behind.
    for (const auto& c : cases) {
        int made = 0;
        for (int cell = 1; cell <= 81; ++cell) {
            if (CellState[cell] == Given)
                continue;
            const int solution = CurrentPuzzle.Solution[cell - 1];
            // solution % 9 + 1 is always a digit other than the solution: 9 gives 1, 3 gives 4.
            // Open cells past the first c.wrong are emptied, so only the wrong ones can count.
            PlayerGrid[cell] = made < c.wrong ? solution % 9 + 1 : 0;
            // Adding the comparison counts up by one only while fewer than c.wrong wrong cells
            // have been made.
            made += made < c.wrong;
        }
        // Cleared so that each case sees only the message and focus of its own Check click.
        Fake().messages.clear();
        Fake().focused.clear();
        Queue(CheckButton);
        Run();
        ASSERT_EQ(Fake().messages.size(), 1u) << c.wrong;
        EXPECT_EQ(Fake().messages[0].title, "Numorra");
        EXPECT_EQ(Fake().messages[0].text, c.text);
        EXPECT_EQ(Fake().messages[0].kind, MessagePlain);
        EXPECT_EQ(Fake().focused, std::vector<Gadget>{BoardCanvas});
    }
}

TEST_F(EventLoop, PuzzleButtonsDoNothingBeforeAPuzzleIsLoaded)
{
    // With no puzzle loaded, none of these events may show a message, move the focus, repaint or
    // change the grid, not even a '5' typed on the board.
    Queue(CheckButton);
    Queue(HintButton);
    Queue(ShowSolutionButton);
    Queue(BoardCanvas, CanvasCharacter, 0, 0, '5');
    Run();
    EXPECT_TRUE(Fake().messages.empty());
    EXPECT_TRUE(Fake().focused.empty());
    EXPECT_EQ(Fake().repaints, 0);
    EXPECT_EQ(SolutionShown, 0);
    for (int cell = 1; cell <= 81; ++cell)
        EXPECT_EQ(PlayerGrid[cell], 0) << cell;
}

TEST_F(EventLoop, HintAndShowSolutionActOnceLoaded)
{
    WriteLevel(1, 30);
    StartNewPuzzle();
    SelectedCell = 1;
    // Skips given cells, so the hint is asked for a cell the player could fill.
    while (CellState[SelectedCell] == Given)
        ++SelectedCell;
    const int64_t hinted = SelectedCell;
    Queue(HintButton);
    Run();
    EXPECT_EQ(CellState[hinted], Revealed);
    // Cleared so that what follows shows only what Show Solution did.
    Fake().focused.clear();
    Fake().announced.clear();
    Queue(ShowSolutionButton);
    Run();
    EXPECT_EQ(SolutionShown, 1);
    // The focus stays where it was; a screen reader hears it there.
    EXPECT_TRUE(Fake().focused.empty());
    EXPECT_EQ(Fake().announcedAtFocus, std::vector<std::string>{"Solution shown"});
}

TEST_F(EventLoop, LevelOptionsStartAPuzzleOnlyForAnotherLevel)
{
    WriteLevel(1, 21);
    WriteLevel(2, 32);
    // The first New Puzzle loads level 1, the one marked as selected.
    Queue(NewPuzzleButton); // Easy is selected
    Run();
    ASSERT_EQ(CurrentDifficulty, 1);
    // Kept so that a click on the option already in play can be shown to cause no repaint.
    const int repaints = Fake().repaints;

    // The option of the level in play: nothing.
    Queue(LevelOptions[1]);
    Run();
    EXPECT_EQ(Fake().repaints, repaints);
    EXPECT_EQ(Fake().windowTitle, "Numorra - Easy #1");

    // The fake reports option 2 as the active one, as the real option group would after the click.
    Fake().activeLevel = 2;
    Queue(LevelOptions[2]);
    Run();
    EXPECT_EQ(CurrentDifficulty, 2);
    // 32 given cells shows that level 2's file was the one loaded.
    EXPECT_EQ(CurrentPuzzle.GivenCount, 32);
    EXPECT_EQ(Fake().windowTitle, "Numorra - Medium #1");
}

TEST_F(EventLoop, WithoutFilesEveryLevelAndNewPuzzleRetry)
{
    // CurrentDifficulty is still 0, so even the Easy option tries to load.
    Queue(NewPuzzleButton);
    Queue(LevelOptions[1]);
    Run();
    Fake().activeLevel = 3;
    Queue(LevelOptions[3]);
    Run();
    // Three messages: New Puzzle and the Easy option both fail on level 1's file, and option 3
    // fails on level 3's file.
    ASSERT_EQ(Fake().messages.size(), 3u);
    EXPECT_EQ(Fake().messages[0].text, "Puzzle file makkelijk.nmp not found.\nRun numorragenerator first.");
    EXPECT_EQ(Fake().messages[1].text, Fake().messages[0].text);
    EXPECT_EQ(Fake().messages[2].text, "Puzzle file moeilijk.nmp not found.\nRun numorragenerator first.");
    EXPECT_EQ(Fake().messages[2].kind, MessageWarning);
    EXPECT_EQ(PuzzleLoaded, 0);
    EXPECT_EQ(CurrentDifficulty, 0);
    EXPECT_EQ(Fake().windowTitle, "Numorra");
}

TEST_F(EventLoop, CanvasEventsReachTheBoard)
{
    // The press at x 42, y 2 travels through the loop to the board, which makes cell 2 the
    // selected cell.
    Queue(BoardCanvas, CanvasButtonDown, 42, 2);
    Run();
    EXPECT_EQ(SelectedCell, 2);
}

TEST_F(EventLoop, AboutOpensTheDialogAndGivesTheFocusBack)
{
    Queue(AboutButton);
    Run();
    EXPECT_EQ(Fake().aboutOpened, 1);
    EXPECT_EQ(Fake().focused, std::vector<Gadget>{BoardCanvas});
}

TEST_F(EventLoop, CtrlPPrintsThePuzzleInPlayCaptionedWithAndWithoutThePlayersDigits)
{
    Queue(MainWindow, WindowPrintKey);
    Run();
    EXPECT_TRUE(Fake().prints.empty()) << "nothing to print before the first puzzle";

    WriteLevel(1, 30);
    StartNewPuzzle();
    int typed = 1, hinted = 1;
    while (CellState[typed] == Given)
        ++typed;
    // hinted is the first open cell after typed, so the two cells differ.
    hinted = typed + 1;
    while (CellState[hinted] == Given)
        ++hinted;
    PlayerGrid[typed] = 4;
    RevealCell(hinted);
    Fake().focused.clear();
    // A window event of type 0 comes first, to show that only WindowPrintKey prints.
    Queue(MainWindow, 0); // another event of the window prints nothing
    Queue(MainWindow, WindowPrintKey);
    Run();
    ASSERT_EQ(Fake().prints.size(), 1u);
    const FakePrint& print = Fake().prints[0];
    EXPECT_EQ(print.caption, "Easy #1 \u00b7 X-Wing");
    // The clues copy holds only the given digits, with every other cell empty and Open. The played
    // copy holds every digit in PlayerGrid.
    for (int cell = 1; cell <= 81; ++cell) {
        const bool given = CellState[cell] == Given;
        EXPECT_EQ(print.clues.digits[cell - 1], given ? PlayerGrid[cell] : 0) << cell;
        EXPECT_EQ(print.clues.kinds[cell - 1], given ? CellKind::Given : CellKind::Open) << cell;
        EXPECT_EQ(print.played.digits[cell - 1], PlayerGrid[cell]) << cell;
    }
    EXPECT_EQ(print.played.kinds[typed - 1], CellKind::Open);
    EXPECT_EQ(print.played.kinds[hinted - 1], CellKind::Revealed);
    EXPECT_EQ(print.played.selected, -1);
    EXPECT_EQ(Fake().focused, std::vector<Gadget>{BoardCanvas});
}

// Under a limit that leaves the dialog too little room, Ctrl+P says so and
// the game goes on; with room enough it prints. In a child process each, so
// that the limit ends with it.
TEST_F(EventLoop, CtrlPUnderAMemoryLimitWarnsInsteadOfPrinting)
{
    WriteLevel(1, 30);
    StartNewPuzzle();
    const struct {
        const char* name;
        int64_t room; // beyond what the process maps now
        bool prints;
    } cases[] = {
        {"too little room", PrintAddressSpace - 40 * Megabyte, false},
        {"room enough", PrintAddressSpace + 200 * Megabyte, true},
    };
    for (const auto& c : cases) {
        // Runs inside EXPECT_EXIT's child process, so the address-space limit never reaches the
        // rest of the tests.
        auto printUnderTheLimit = [&c] {
            // The soft and hard limits are both set to limit. The warning shows limit / Megabyte,
            // truncated: a limit of 1100.5 MB reads as 1100.
            const int64_t limit = CurrentAddressSpace().used + c.room;
            const rlimit cap{rlim_t(limit), rlim_t(limit)};
            if (setrlimit(RLIMIT_AS, &cap) != 0)
                std::_Exit(2);
            Fake().focused.clear();
            Queue(MainWindow, WindowPrintKey);
            Run();
            const std::string expected = "Not enough memory to print: the game may use only " +
                                         std::to_string(limit / Megabyte) +
                                         " MB (ulimit -v).\nStart it with a higher limit to print.";
            const bool warned = Fake().messages.size() == 1 && Fake().messages[0].text == expected &&
                                Fake().messages[0].kind == MessageWarning;
            // A pass needs exactly one print when printing is expected, a warning exactly when it
            // is not, the focus back on the board, and the puzzle still loaded.
            const bool ok = Fake().prints.size() == (c.prints ? 1u : 0u) && warned != c.prints &&
                            Fake().focused == std::vector<Gadget>{BoardCanvas} && PuzzleLoaded == 1;
            std::_Exit(ok ? 0 : 1);
        };
        EXPECT_EXIT(printUnderTheLimit(), ::testing::ExitedWithCode(0), "") << c.name;
    }
}

TEST_F(EventLoop, CloseEndsTheLoopAtOnceAndOtherCodesAreIgnored)
{
    WriteLevel(1, 30);
    // Neither EventCodeNothing nor code 1 acts on the button, and the close that follows ends the
    // loop before the real click queued after it.
    Fake().events.push_back(FakeEvent{EventCodeNothing, NewPuzzleButton});
    Fake().events.push_back(FakeEvent{1, NewPuzzleButton});
    Fake().events.push_back(FakeEvent{EventCodeClose});
    Queue(NewPuzzleButton);
    Run();
    // Level 1's file exists, so a load would have happened had any New Puzzle event been acted on.
    EXPECT_EQ(PuzzleLoaded, 0);
    EXPECT_EQ(Fake().events.size(), 1u); // the event after the close was never taken
}

} // namespace
