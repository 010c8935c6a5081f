// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle files as the generator writes them: replacement that never shows a
// partial file, and reading a file back for an update. (Their bytes:
// tests/unit/puzzle_file.)
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle_file/puzzle_file.h"
#include "safe_files/safe_files.h"

namespace {

// Each test gets its own fresh directory under /tmp, so Entries sees only files that test made and
// TearDown can clear it.
class PuzzleFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX of this writable array in place; if it fails, the fatal
        // assertion stops SetUp and gtest skips the test body.
        char pattern[] = "/tmp/numorra-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }

    void TearDown() override
    {
        for (const std::string& name : Entries())
            std::remove(JoinPath(dir_, name).c_str());
        rmdir(dir_.c_str());
    }

    // Names in the directory other than "." and "..", in readdir order; a directory that cannot be
    // opened gives an empty list.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* entry = readdir(d))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.push_back(entry->d_name);
            closedir(d);
        }
        return names;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The marker sits in the first given and the last solution cell, so records stay
    // distinguishable after a round trip; every other field is zero or fixed.
    static PuzzleRecord Record(uint8_t marker)
    {
        PuzzleRecord record{};
        record.Givens[0] = marker;
        record.Solution[80] = marker;
        record.GivenCount = 1;
        record.HardestTechnique = 2;
        return record;
    }

    std::string dir_;
};

TEST_F(PuzzleFiles, ReplacesWholeAndLeavesNoTemporaryFile)
{
    const std::string path = JoinPath(dir_, "expert.nmp");
    const std::string first = EncodePuzzleFile(4, {Record(1)});
    const std::string second = EncodePuzzleFile(4, {Record(2), Record(3)});
    ASSERT_EQ(WriteFileAtomically(path, first), "");
    EXPECT_EQ(Read(path), first);
    ASSERT_EQ(WriteFileAtomically(path, second), "");
    EXPECT_EQ(Read(path), second);
    // Only the target name is left, so nothing the write used along the way remains in the
    // directory.
    EXPECT_EQ(Entries(), std::vector<std::string>{"expert.nmp"});
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "readable like any other file, not private like a temporary";
}

TEST_F(PuzzleFiles, AFailedWriteKeepsTheOldFile)
{
    // A file size limit makes the write fail part way, as a full disk would.
    const std::string path = JoinPath(dir_, "moeilijk.nmp");
    const std::string old = EncodePuzzleFile(3, {Record(1)});
    ASSERT_EQ(WriteFileAtomically(path, old), "");
    // The error checked below must read "File too large", so this 40-record encoding has to go
    // past the 1000-byte limit set below.
    const std::string bigger = EncodePuzzleFile(3, std::vector<PuzzleRecord>(40, Record(2)));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write crosses RLIMIT_FSIZE; while it is ignored,
    // the write fails with EFBIG instead, whose strerror text is "File too large".
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the saved soft limit can be raised back afterwards without
    // privileges.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = WriteFileAtomically(path, bigger);
    // Limit and handler go back before any check, so TearDown and later tests write files
    // normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"moeilijk.nmp"});
}

TEST_F(PuzzleFiles, ErrorsNameThePathAndTheCause)
{
    const std::string missing = JoinPath(dir_, "missing");
    // The parent directory does not exist; missing is a prefix of the full path, so the check
    // passes whether the error names the file or its directory.
    const std::string error = WriteFileAtomically(JoinPath(missing, "expert.nmp"), "x");
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_NE(CheckDirectoryWritable(missing).find(missing), std::string::npos);
    EXPECT_EQ(CheckDirectoryWritable(dir_), "");
    EXPECT_TRUE(Entries().empty());
}

TEST_F(PuzzleFiles, LoadsAFileForUpdateOrRefusesADamagedOne)
{
    const std::string path = JoinPath(dir_, "gemiddeld.nmp");
    // A file that is not there is no damage: exists is false and error stays empty.
    ExistingPuzzleFile absent = OpenPuzzleFileForUpdate(path, 2);
    EXPECT_FALSE(absent.exists);
    EXPECT_EQ(absent.error, "");

    const std::string good = EncodePuzzleFile(2, {Record(4), Record(5)});
    struct Case {
        const char* name;
        std::string bytes;
        bool sound;
    };
    // Each damaged case changes good at fixed byte offsets, e.g. "cut short" drops its last byte
    // and "extra bytes" appends one, leaving every other byte as it was.
    const Case cases[] = {
        {"good", good, true},
        {"empty list", EncodePuzzleFile(2, {}), true},
        {"other level", EncodePuzzleFile(3, {Record(4)}), false},
        {"cut short", good.substr(0, good.size() - 1), false},
        {"extra bytes", good + "x", false},
        {"too short for a header", good.substr(0, 10), false},
        {"bad magic", "X" + good.substr(1), false},
        {"version 2", good.substr(0, 4) + "\x02" + good.substr(5), false},
        {"record size 165", good.substr(0, 6) + std::string("\xA5\x00", 2) + good.substr(8), false},
        {"negative count", good.substr(0, 8) + std::string(4, '\xFF') + good.substr(12), false},
    };
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the file is opened for update.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        const ExistingPuzzleFile loaded = OpenPuzzleFileForUpdate(path, 2);
        EXPECT_TRUE(loaded.exists) << c.name;
        EXPECT_EQ(loaded.error.empty(), c.sound) << c.name << ": " << loaded.error;
        if (!c.sound) {
            EXPECT_NE(loaded.error.find(path), std::string::npos) << c.name;
        }
    }
    // The loop left the last damaged case in the file, so good is written back before records are
    // read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good;
    const ExistingPuzzleFile loaded = OpenPuzzleFileForUpdate(path, 2);
    ASSERT_EQ(loaded.count, 2);
    PuzzleRecord records[2];
    // Read(0, 2, records) fetches both records; the second one's marker 5 shows they come back in
    // file order.
    ASSERT_TRUE(loaded.Read(0, 2, records));
    EXPECT_EQ(records[1].Givens[0], 5);
}

} // namespace
