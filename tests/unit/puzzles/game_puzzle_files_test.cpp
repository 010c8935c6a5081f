// SPDX-License-Identifier: GPL-3.0-or-later
// The game's puzzle files: the program's folder, the tree's and the fallback
// in their order, drawing a record from a file, and the message when none is
// found.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <unistd.h>

#include "state/game_state.h"
#include "puzzles/puzzles.h"
#include "core/random.h"
#include "tests/support/fake_gui.h"
#include "tests/support/puzzle_writer.h"
#include "puzzle_file/program_folders.h"

namespace {

using namespace puzzle_test;
namespace fs = std::filesystem;

// Each case sets the program directory from a first command-line argument and expects everything
// up to and including its last slash. A name with no slash, or an empty argument, leaves an empty
// directory. The bare-command test at the end shows that puzzle files are then looked for relative
// to the current directory.
TEST(ProgramDirectory, IsArgumentZeroUpToItsLastSlash)
{
    const struct {
        const char* argumentZero;
        const char* directory;
    } cases[] = {
        {"/usr/games/numorra", "/usr/games/"},
        {"./numorra", "./"},
        {"../bin/numorra", "../bin/"},
        {"/numorra", "/"},
        {"numorra", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SetProgramDirectory(c.argumentZero);
        EXPECT_EQ(std::string(ProgramDirectory()), c.directory) << c.argumentZero;
    }
}

// Only the shape of the default is checked: it is not empty, starts at the root and ends in a
// slash, so a file name can be appended to it directly.
TEST(FallbackDirectory, IsAnAbsoluteDirectoryByDefault)
{
    const std::string directory = FallbackDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.front(), '/');
    EXPECT_EQ(directory.back(), '/');
}

// A program directory and a fallback directory of the test's own.
class PuzzleLocation : public ::testing::Test {
protected:
    // The fallback and tree settings are saved before they are overridden, so TearDown can put
    // them back for later tests. The tree setting is emptied, so only bin/ and share/ are searched
    // unless a test sets a tree. The program path ends in "/numorra", so by the rule tested above
    // the program directory becomes bin/ with its trailing slash. Seeding the random source with 7
    // makes the draws repeat from run to run.
    void SetUp() override
    {
        ResetFake();
        SeedRandom(7);
        savedFallback_ = FallbackDirectory();
        savedTree_ = TreeDirectory();
        fs::create_directory(program());
        fs::create_directory(fallback());
        SetProgramDirectory(program().string() + "/numorra");
        SetTreeDirectory("");
        SetFallbackDirectory(fallback().string() + "/");
    }
    // The program directory is reset to empty rather than restored, because SetUp never saved it.
    void TearDown() override
    {
        SetFallbackDirectory(savedFallback_);
        SetTreeDirectory(savedTree_);
        SetProgramDirectory("");
    }

    fs::path program() const { return root_.path() / "bin"; }
    fs::path fallback() const { return root_.path() / "share"; }
    // share/numorra/ of a tree whose bin/ holds the program.
    fs::path tree() const { return root_.path() / "tree" / "share" / "numorra"; }

    // A valid one-record Easy file whose clue count tells which file it was.
    static std::string EasyFile(int givenCount) { return PuzzleFileBytes({SampleRecord(givenCount)}); }

    // The temporary root under which bin/, share/ and tree/ are made; every path the fixture uses
    // is built from it.
    TempDir root_;
    std::string savedFallback_;
    std::string savedTree_;
};

// For level 2, whose file is gemiddeld.nmp, the copy beside the program wins only when it is a
// file with at least one byte. No fallback file is written here, yet the fallback path is still
// expected. So the fallback is returned without checking whether anything is there.
TEST_F(PuzzleLocation, ProgramDirectoryWinsWhenItsFileHasBytes)
{
    const struct {
        const char* name;
        void (*prepare)(const fs::path& local);
        bool local;
    } cases[] = {
        {"a file with bytes", [](const fs::path& p) { WriteBytes(p, "x"); }, true},
        {"a 0-byte file", [](const fs::path& p) { WriteBytes(p, ""); }, false},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"nothing", [](const fs::path&) {}, false},
    };
    for (const auto& c : cases) {
        const fs::path local = program() / "gemiddeld.nmp";
        // This clears whatever the previous case left, whether a file or a directory, so each case
        // starts with nothing beside the program.
        fs::remove_all(local);
        c.prepare(local);
        const std::string expected = (c.local ? program() : fallback()).string() + "/gemiddeld.nmp";
        EXPECT_EQ(std::string(PuzzleFilePath(2)), expected) << c.name;
    }
}

// Beside the program first, then the tree the program was unpacked into, then
// the configured prefix; only a file with bytes counts.
TEST_F(PuzzleLocation, TreeComesBetweenTheProgramsFolderAndTheFallback)
{
    const std::string treeBin = (root_.path() / "tree" / "bin").string() + "/";
    enum Place { Beside, InTree, Fallback };
    // The expected paths are indexed by Place, so their order must match Beside, InTree, Fallback.
    // The tree's path keeps its "../" unresolved, as TreeDataDirectory builds it.
    const std::string expected[] = {program().string() + "/expert.nmp", treeBin + "../share/numorra/expert.nmp",
                                    fallback().string() + "/expert.nmp"};
    const struct {
        const char* name;
        const char* beside; // the files' contents, null for none
        const char* inTree;
        Place place;
    } cases[] = {
        {"files everywhere", "x", "x", Beside},
        {"only in the tree and the fallback", nullptr, "x", InTree},
        {"an empty file in the tree", nullptr, "", Fallback},
        {"nothing beside, nothing in the tree", nullptr, nullptr, Fallback},
    };
    fs::create_directories(tree());
    fs::create_directories(treeBin); // the program's folder, which the path goes through
    SetTreeDirectory(TreeDataDirectory(treeBin));
    // The fallback's file is written once and kept for all cases. Each case only changes the files
    // beside the program and in the tree.
    WriteBytes(fallback() / "expert.nmp", "x");
    for (const auto& c : cases) {
        fs::remove_all(program() / "expert.nmp");
        fs::remove_all(tree() / "expert.nmp");
        if (c.beside)
            WriteBytes(program() / "expert.nmp", c.beside);
        if (c.inTree)
            WriteBytes(tree() / "expert.nmp", c.inTree);
        EXPECT_EQ(std::string(PuzzleFilePath(4)), expected[c.place]) << c.name;
    }
}

// Record i has clue count 20 + i, so the record read reveals the index returned. The 200 draws
// must stay within 0..3, and the set of indices must reach size 4, which proves that each record
// was drawn at least once.
TEST_F(PuzzleLocation, PickDrawsEveryRecordAndOnlyThose)
{
    std::vector<PuzzleRecord> records;
    for (int i = 0; i < 4; ++i)
        records.push_back(SampleRecord(20 + i, 1, i));
    WriteBytes(program() / "four", PuzzleFileBytes(records));
    // One handle is opened and shared by every draw, then closed after the loop.
    std::FILE* file = OpenPuzzleFile((program() / "four").c_str());
    ASSERT_NE(file, nullptr);
    std::set<int64_t> drawn;
    for (int i = 0; i < 200; ++i) {
        PuzzleRecord read{};
        const int64_t index = PickRandomPuzzle(file, read);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        EXPECT_EQ(read.GivenCount, 20 + index);
        drawn.insert(index);
    }
    EXPECT_EQ(drawn.size(), 4u);
    std::fclose(file);
}

// The "short" file's header claims three records, but only one record's bytes follow it.
TEST_F(PuzzleLocation, PickFromSmallAndBrokenFiles)
{
    HeaderFields claimsThree;
    claimsThree.count = 3;
    WriteBytes(program() / "one", EasyFile(33));
    WriteBytes(program() / "none", PuzzleFileBytes({}));
    WriteBytes(program() / "short", PuzzleFileBytes({SampleRecord(33)}, claimsThree, false));

    // A file that fails to open marks the expectation as failed but still returns an empty set, so
    // the test goes on with the other files.
    auto pick = [&](const char* name, int draws) {
        std::set<int64_t> results;
        std::FILE* file = OpenPuzzleFile((program() / name).c_str());
        EXPECT_NE(file, nullptr) << name;
        for (int i = 0; file && i < draws; ++i) {
            PuzzleRecord read{};
            results.insert(PickRandomPuzzle(file, read));
        }
        if (file)
            std::fclose(file);
        return results;
    };
    EXPECT_EQ(pick("one", 20), (std::set<int64_t>{0}));
    // A file with no records opens, but every draw returns -1.
    EXPECT_EQ(pick("none", 5), (std::set<int64_t>{-1}));
    // Draws beyond the one record present fail; the next pick draws again.
    EXPECT_EQ(pick("short", 100), (std::set<int64_t>{-1, 0}));
}

// Level 3's message names moeilijk.nmp with no directory, under the program's title, as a warning
// recorded by the fake GUI.
TEST_F(PuzzleLocation, MissingFileMessageNamesTheBareFile)
{
    PuzzleFileMissing(3);
    ASSERT_EQ(Fake().messages.size(), 1u);
    EXPECT_EQ(Fake().messages[0].title, "Numorra");
    EXPECT_EQ(Fake().messages[0].text, "Puzzle file moeilijk.nmp not found.\nRun numorragenerator first.");
    EXPECT_EQ(Fake().messages[0].kind, MessageWarning);
}

// Where StartNewPuzzle finds the Easy file; the clue count names the file used.
TEST_F(PuzzleLocation, StartingAPuzzleLooksInTheRightPlace)
{
    const struct {
        const char* name;
        void (*prepare)(const fs::path& local, const fs::path& fallback);
        int givenCount; // 0: the missing-file message instead
    } cases[] = {
        {"valid files in both", [](const fs::path& l, const fs::path& f) { WriteBytes(l, EasyFile(31)); WriteBytes(f, EasyFile(41)); }, 31},
        {"0-byte local file", [](const fs::path& l, const fs::path& f) { WriteBytes(l, ""); WriteBytes(f, EasyFile(41)); }, 41},
        {"directory named like the file", [](const fs::path& l, const fs::path& f) { fs::create_directory(l); WriteBytes(f, EasyFile(41)); }, 41},
        {"only the fallback", [](const fs::path&, const fs::path& f) { WriteBytes(f, EasyFile(41)); }, 41},
        {"bad magic locally, good fallback", [](const fs::path& l, const fs::path& f) { WriteBytes(l, "XXXX" + EasyFile(31).substr(4)); WriteBytes(f, EasyFile(41)); }, 0},
        {"0-byte local file, no fallback", [](const fs::path& l, const fs::path&) { WriteBytes(l, ""); }, 0},
        {"nothing anywhere", [](const fs::path&, const fs::path&) {}, 0},
    };
    // A local file with 31 clues and a fallback file with 41 clues let the clue count show which
    // file was loaded. A local file with bad magic still has bytes, so it is chosen over the valid
    // fallback. The start then fails with the "not found" message instead of falling back.
    for (const auto& c : cases) {
        ResetFake();
        const fs::path local = program() / "makkelijk.nmp";
        const fs::path far = fallback() / "makkelijk.nmp";
        fs::remove_all(local);
        fs::remove_all(far);
        c.prepare(local, far);
        StartNewPuzzle();
        // A given count of 0 marks the cases where no puzzle may load.
        if (c.givenCount == 0) {
            EXPECT_EQ(PuzzleLoaded, 0) << c.name;
            ASSERT_EQ(Fake().messages.size(), 1u) << c.name;
            EXPECT_EQ(Fake().messages[0].text, "Puzzle file makkelijk.nmp not found.\nRun numorragenerator first.");
        } else {
            EXPECT_EQ(PuzzleLoaded, 1) << c.name;
            EXPECT_EQ(CurrentPuzzle.GivenCount, c.givenCount) << c.name;
            EXPECT_TRUE(Fake().messages.empty()) << c.name;
        }
    }
}

// With a bare command name the program directory is empty, so the path is the bare file name,
// resolved against the current directory, which is moved to bin/ here. The count of 35 shows that
// bin's file was used, not the fallback's file with 41 clues. The working directory is restored
// right after the start, so later tests run from where they began.
TEST_F(PuzzleLocation, BareCommandNameLooksInTheCurrentDirectory)
{
    WriteBytes(program() / "makkelijk.nmp", EasyFile(35));
    WriteBytes(fallback() / "makkelijk.nmp", EasyFile(41));
    const fs::path saved = fs::current_path();
    fs::current_path(program());
    SetProgramDirectory("numorra");
    EXPECT_EQ(std::string(PuzzleFilePath(1)), "makkelijk.nmp");
    StartNewPuzzle();
    fs::current_path(saved);
    EXPECT_EQ(PuzzleLoaded, 1);
    EXPECT_EQ(CurrentPuzzle.GivenCount, 35);
}

} // namespace
