// SPDX-License-Identifier: GPL-3.0-or-later
// Where the level files are looked for, without the game around it: their
// names, the tree beside the programs' folder, a file's size after links, and
// which files open as puzzle files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "puzzle_file/program_folders.h"
#include "puzzle_file/puzzle_lookup.h"
#include "tests/support/puzzle_writer.h"

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, empty at the start of each test.
class PuzzleLookup : public ::testing::Test {
protected:
    // Each test builds its own fixture, so each test has its own TempDir.
    fs::path folder() const { return root_.path(); }

    puzzle_test::TempDir root_;
};

// Levels 1 to 4 have file names. Any other level, 0, 5 or negative, gives an empty string rather
// than null.
TEST(PuzzleFileName, NamesTheFourLevelsAndNothingElse)
{
    const char* expected[] = {"", "makkelijk.nmp", "gemiddeld.nmp", "moeilijk.nmp", "expert.nmp", ""};
    for (int level = 0; level <= 5; ++level)
        EXPECT_STREQ(PuzzleFileName(level), expected[level]) << level;
    EXPECT_STREQ(PuzzleFileName(-1), "");
}

TEST(TreeDataDirectory, IsShareNumorraBesideTheProgramsFolder)
{
    // The text is joined as it stands, without resolving "..", and an empty folder gives an empty
    // result.
    EXPECT_EQ(TreeDataDirectory("/opt/numorra/bin/"), "/opt/numorra/bin/../share/numorra/");
    EXPECT_EQ(TreeDataDirectory(""), "");
    // The test program's own folder, however it was started.
    const std::string folder = RunningProgramDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_regular_file(folder + fs::path(NUMORRA_TEST_PROGRAM).filename().string()))
        << folder << " holds no " << NUMORRA_TEST_PROGRAM;
}

// FileSizeOf follows links. A missing file or a dangling link gives -1, and a directory, even one
// reached by a link, gives -2.
TEST_F(PuzzleLookup, FileSizeFollowsLinks)
{
    puzzle_test::WriteBytes(folder() / "five", "12345");
    fs::create_symlink(folder() / "five", folder() / "link");
    fs::create_symlink(folder(), folder() / "dirlink");
    fs::create_symlink(folder() / "nowhere", folder() / "dangling");
    EXPECT_EQ(FileSizeOf((folder() / "five").c_str()), 5);
    EXPECT_EQ(FileSizeOf((folder() / "link").c_str()), 5);
    EXPECT_EQ(FileSizeOf((folder() / "missing").c_str()), -1);
    EXPECT_EQ(FileSizeOf((folder() / "dangling").c_str()), -1);
    EXPECT_EQ(FileSizeOf(folder().c_str()), -2);
    EXPECT_EQ(FileSizeOf((folder() / "dirlink").c_str()), -2);
}

// A file opens only if its path, after links, is a regular file with a valid header. The level is
// not checked, a FIFO and "." are refused, and the caller closes any stream it gets.
TEST_F(PuzzleLookup, OpensOnlyRegularFilesWithAGoodHeader)
{
    using puzzle_test::PuzzleFileBytes, puzzle_test::SampleRecord, puzzle_test::WriteBytes;
    const std::string easy = PuzzleFileBytes({SampleRecord(30)});
    WriteBytes(folder() / "good", easy);
    puzzle_test::HeaderFields expert;
    expert.level = 4;
    WriteBytes(folder() / "expert-level", PuzzleFileBytes({SampleRecord()}, expert));
    WriteBytes(folder() / "bad-magic", "XXXX" + easy.substr(4));
    WriteBytes(folder() / "empty", "");
    fs::create_symlink(folder() / "good", folder() / "link");
    ASSERT_EQ(mkfifo((folder() / "fifo").c_str(), 0600), 0);

    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"good", true}, {"expert-level", true}, {"link", true}, {"bad-magic", false},
        {"empty", false}, {"missing", false}, {"fifo", false}, {".", false},
    };
    for (const auto& c : cases) {
        std::FILE* file = OpenPuzzleFile((folder() / c.name).c_str());
        EXPECT_EQ(file != nullptr, c.opens) << c.name;
        if (file)
            std::fclose(file);
    }
}

} // namespace
