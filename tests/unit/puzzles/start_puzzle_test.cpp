// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "state/game_state.h"
#include "puzzles/puzzles.h"
#include "core/random.h"
#include "tests/support/fake_gui.h"
#include "tests/support/in_language.h"
#include "tests/support/puzzle_writer.h"

namespace {

using namespace puzzle_test;
namespace fs = std::filesystem;

// Everything a start of a puzzle may touch, to prove that a failed one did not.
struct Snapshot {
    // Each array holds 82 entries because the game indexes cells 1 to 81. Each memcpy copies all
    // 82 entries, entry 0 included.
    int64_t grid[82], states[82], marks[82];
    PuzzleRecord puzzle;
    int64_t loaded, solved, shown, difficulty, selected;
    std::string title, info;
    // Only counts of focus calls and repaints are kept, so any extra call after Take shows as a
    // difference.
    size_t focusCalls;
    int repaints;

    // Value-initialised first, then filled from the game's globals and from what the fake GUI has
    // recorded so far.
    static Snapshot Take()
    {
        Snapshot s{};
        std::memcpy(s.grid, PlayerGrid, sizeof s.grid);
        std::memcpy(s.states, CellState, sizeof s.states);
        std::memcpy(s.marks, WrongMarks, sizeof s.marks);
        s.puzzle = CurrentPuzzle;
        s.loaded = PuzzleLoaded;
        s.solved = PuzzleSolved;
        s.shown = SolutionShown;
        s.difficulty = CurrentDifficulty;
        s.selected = SelectedCell;
        s.title = Fake().windowTitle;
        s.info = Fake().infoText;
        s.focusCalls = Fake().focused.size();
        s.repaints = Fake().repaints;
        return s;
    }
    // The arrays and the puzzle record are compared byte for byte, and everything else by value.
    // One difference anywhere makes two snapshots unequal.
    bool operator==(const Snapshot& o) const
    {
        return std::memcmp(grid, o.grid, sizeof grid) == 0 && std::memcmp(states, o.states, sizeof states) == 0 &&
               std::memcmp(marks, o.marks, sizeof marks) == 0 &&
               std::memcmp(&puzzle, &o.puzzle, sizeof puzzle) == 0 && loaded == o.loaded &&
               solved == o.solved && shown == o.shown && difficulty == o.difficulty && selected == o.selected &&
               title == o.title && info == o.info && focusCalls == o.focusCalls && repaints == o.repaints;
    }
};

// Random draws are seeded with 11, after the base SetUp has prepared the directory that Write
// fills.
class StartPuzzle : public GameWithPuzzleDirectory {
protected:
    void SetUp() override
    {
        GameWithPuzzleDirectory::SetUp();
        SeedRandom(11);
    }
    void Write(const char* name, const std::string& bytes) { WriteBytes(dir_.path() / name, bytes); }

};

// The state is changed before the start to show what the start keeps and what it resets. The
// selected cell stays at 57, while the solved flags and the wrong mark are cleared. The title
// reads "#1" because the only record is drawn, and technique 8 shows as X-Wing.
TEST_F(StartPuzzle, InstallsTheRecordAndDescribesIt)
{
    const PuzzleRecord record = SampleRecord(30, 8, 2);
    Write("makkelijk.nmp", PuzzleFileBytes({record}));
    SelectedCell = 57;
    PuzzleSolved = SolutionShown = 1;
    WrongMarks[3] = 1;

    StartNewPuzzle();

    EXPECT_EQ(std::memcmp(&CurrentPuzzle, &record, sizeof record), 0);
    int givens = 0;
    // The game's cells are one-based and the record's Givens are zero-based, hence cell - 1. A
    // nonzero given makes a cell Given, and a zero makes it Open.
    for (int cell = 1; cell <= 81; ++cell) {
        EXPECT_EQ(PlayerGrid[cell], record.Givens[cell - 1]) << cell;
        EXPECT_EQ(CellState[cell], record.Givens[cell - 1] ? Given : Open) << cell;
        EXPECT_EQ(WrongMarks[cell], 0) << cell;
        givens += CellState[cell] == Given;
    }
    EXPECT_EQ(givens, 30);
    EXPECT_EQ(PuzzleLoaded, 1);
    EXPECT_EQ(PuzzleSolved, 0);
    EXPECT_EQ(SolutionShown, 0);
    EXPECT_EQ(CurrentDifficulty, 1);
    EXPECT_EQ(SelectedCell, 57);
    EXPECT_EQ(Fake().windowTitle, "Numorra - Easy #1");
    EXPECT_EQ(Fake().infoText, "30 given digits\nHardest technique:\nX-Wing");
    EXPECT_EQ(Fake().repaints, 1);
    EXPECT_EQ(Fake().focused, std::vector<Gadget>{BoardCanvas});
    EXPECT_TRUE(Fake().messages.empty());
}

TEST_F(StartPuzzle, TitleAndInfoFollowTheLevelAndRecord)
{
    // Forty records; the clue count of record i is i, so the title's number
    // must be one more than the clue count shown.
    std::vector<PuzzleRecord> records;
    // Record i has clue count i and technique i % 13, so techniques 0 and 12 both appear and show
    // as "-".
    for (int i = 0; i < 40; ++i)
        records.push_back(SampleRecord(i, i % 13, i));
    HeaderFields easyLevelByte; // a Hard file whose level byte says Easy plays as Hard
    Write("moeilijk.nmp", PuzzleFileBytes(records, easyLevelByte));
    Fake().activeLevel = 3;
    const char* names[] = {"-", "Naked single", "Hidden single", "Pointing / box-line", "Naked pair",
                           "Hidden pair", "Naked triple", "Hidden triple", "X-Wing", "Swordfish",
                           "XY-Wing", "XYZ-Wing", "-"};
    EXPECT_FALSE(Fake().printAvailable) << "nothing to print before a puzzle starts";
    // Thirty draws from forty records; whichever record comes up, the title number and the info
    // lines must agree with its clue count.
    for (int round = 0; round < 30; ++round) {
        StartNewPuzzle();
        EXPECT_TRUE(Fake().printAvailable);
        const int index = CurrentPuzzle.GivenCount;
        EXPECT_EQ(CurrentDifficulty, 3);
        EXPECT_EQ(Fake().windowTitle, "Numorra - Hard #" + std::to_string(index + 1));
        EXPECT_EQ(Fake().infoText, std::to_string(index) + " given digits\nHardest technique:\n" + names[index % 13]);
    }
}

// Techniques outside 1 to 11 show as "-". The clue count is shown exactly as stored, 0 and 200
// included.
TEST_F(StartPuzzle, UnknownTechniquesAndOddCountsShowAsTheyStand)
{
    const struct {
        int technique, givenCount;
        const char* info;
    } cases[] = {
        {0, 30, "30 given digits\nHardest technique:\n-"},
        {12, 30, "30 given digits\nHardest technique:\n-"},
        {255, 30, "30 given digits\nHardest technique:\n-"},
        {11, 0, "0 given digits\nHardest technique:\nXYZ-Wing"},
        {1, 200, "200 given digits\nHardest technique:\nNaked single"},
    };
    for (const auto& c : cases) {
        PuzzleRecord record = SampleRecord(30, c.technique);
        // The count is overwritten after the record is built from 30 givens, so the info shows the
        // stored field, not a count of the givens.
        record.GivenCount = uint8_t(c.givenCount);
        Write("makkelijk.nmp", PuzzleFileBytes({record}));
        StartNewPuzzle();
        EXPECT_EQ(Fake().infoText, c.info) << c.technique;
    }
}

// Under German, both the level name in the title and the info lines change. Technique 7 shows as
// "Versteckter Drilling".
TEST_F(StartPuzzle, TheTitleAndInformationSpeakThePlayersLanguage)
{
    InLanguage german("de");
    Write("moeilijk.nmp", PuzzleFileBytes({SampleRecord(30, 7)}));
    Fake().activeLevel = 3;
    StartNewPuzzle();
    EXPECT_EQ(Fake().windowTitle, "Numorra - Schwer #1");
    EXPECT_EQ(Fake().infoText, "30 Vorgaben\nSchwerste Technik:\nVersteckter Drilling");
}

// Levels 1 to 4 come back unchanged; with no option active, Easy (1) is used.
TEST_F(StartPuzzle, SelectedDifficultyIsTheFirstActiveOption)
{
    for (int level = 1; level <= 4; ++level) {
        Fake().activeLevel = level;
        EXPECT_EQ(SelectedDifficulty(), level);
    }
    Fake().activeLevel = 0;
    EXPECT_EQ(SelectedDifficulty(), 1);
}

// After a good Easy puzzle with some play on it, a failed start of a Medium
// puzzle leaves every bit of state, the title and the texts as they were,
// and tells the player why with one warning naming the bare file.
TEST_F(StartPuzzle, AFailedStartChangesNothingAndSaysWhy)
{
    // A given of 200 is outside the digits a cell can hold. Per the cases, a bad header reads as a
    // missing file, while a file with no records, a cut record or bad digits is reported as
    // damaged.
    PuzzleRecord damaged = SampleRecord(30, 8, 3);
    damaged.Givens[0] = 200;
    std::string badHeader = PuzzleFileBytes({SampleRecord()});
    badHeader[4] = 2;
    const char* missing = "Puzzle file gemiddeld.nmp not found.\nRun numorragenerator first.";
    const char* unreadable = "Puzzle file gemiddeld.nmp is empty or damaged.\nMove it away and run numorragenerator again.";

    const struct {
        const char* name;
        std::string mediumFile; // empty: no file at all
        const char* message;    // null: the puzzle starts, silently
    } cases[] = {
        {"no file", "", missing},
        {"bad header", badHeader, missing},
        {"count 0", PuzzleFileBytes({}), unreadable},
        {"record cut short", PuzzleFileBytes({SampleRecord(30, 8, 4)}).substr(0, 16 + 100), unreadable},
        {"damaged digits", PuzzleFileBytes({damaged}), unreadable},
        {"a record that reads", PuzzleFileBytes({SampleRecord(30, 8, 4)}), nullptr},
    };
    // Each case first plays a fresh Easy puzzle and changes its state, so the snapshot holds
    // something a failed start could overwrite. Removing gemiddeld.nmp first gives the "no file"
    // case nothing to find.
    for (const auto& c : cases) {
        ResetFake();
        fs::remove(dir_.path() / "gemiddeld.nmp");
        Write("makkelijk.nmp", PuzzleFileBytes({SampleRecord(25, 4, 1)}));
        StartNewPuzzle();
        ASSERT_EQ(PuzzleLoaded, 1) << c.name;
        PlayerGrid[2] = 9;
        WrongMarks[2] = 1;
        SelectedCell = 40;
        PuzzleSolved = 1;
        if (!c.mediumFile.empty())
            Write("gemiddeld.nmp", c.mediumFile);
        // Level 2 makes the next start read gemiddeld.nmp.
        Fake().activeLevel = 2;
        const Snapshot before = Snapshot::Take();

        StartNewPuzzle();

        // The one start that succeeds changes the state, so only its difficulty and the absence of
        // a message are checked.
        if (!c.message) {
            EXPECT_EQ(CurrentDifficulty, 2) << c.name;
            EXPECT_TRUE(Fake().messages.empty()) << c.name;
            continue;
        }
        EXPECT_TRUE(Snapshot::Take() == before) << c.name;
        ASSERT_EQ(Fake().messages.size(), 1u) << c.name;
        EXPECT_EQ(Fake().messages[0].title, "Numorra") << c.name;
        EXPECT_EQ(Fake().messages[0].text, c.message) << c.name;
        EXPECT_EQ(Fake().messages[0].kind, MessageWarning) << c.name;
    }
}

TEST_F(StartPuzzle, ANewPuzzleClearsThePreviousOne)
{
    Write("makkelijk.nmp", PuzzleFileBytes({SampleRecord(30, 8, 0)}));
    StartNewPuzzle();
    // Every open cell gets a 5, is marked Revealed and wrong, and both flags are set, so the next
    // start has all of this to undo.
    for (int cell = 1; cell <= 81; ++cell) {
        if (CellState[cell] == Open) {
            PlayerGrid[cell] = 5;
            CellState[cell] = Revealed;
            WrongMarks[cell] = 1;
        }
    }
    PuzzleSolved = SolutionShown = 1;
    // The same record drawn again still replaces everything.
    StartNewPuzzle();
    for (int cell = 1; cell <= 81; ++cell) {
        EXPECT_EQ(PlayerGrid[cell], CurrentPuzzle.Givens[cell - 1]) << cell;
        EXPECT_NE(CellState[cell], Revealed) << cell;
        EXPECT_EQ(WrongMarks[cell], 0) << cell;
    }
    EXPECT_EQ(PuzzleSolved, 0);
    EXPECT_EQ(SolutionShown, 0);
}

// A new title is heard as the window's title changes; only the same puzzle
// drawn again, whose title stays, is said by the board.
TEST_F(StartPuzzle, TheTitleIsSaidOnlyWhenItStaysTheSame)
{
    // Both files hold one record, so each level always draws its #1. The second Easy start keeps
    // the same title and is announced; the Medium start changes the title and adds no
    // announcement.
    Write("makkelijk.nmp", PuzzleFileBytes({SampleRecord(30, 8, 0)}));
    Write("gemiddeld.nmp", PuzzleFileBytes({SampleRecord(30, 8, 0)}));
    StartNewPuzzle();
    EXPECT_TRUE(Fake().announced.empty());
    StartNewPuzzle();
    EXPECT_EQ(Fake().announced, std::vector<std::string>{"Numorra - Easy #1"});
    Fake().activeLevel = 2; // Medium #1: another title
    StartNewPuzzle();
    EXPECT_EQ(Fake().windowTitle, "Numorra - Medium #1");
    EXPECT_EQ(Fake().announced.size(), 1u);
}

} // namespace
