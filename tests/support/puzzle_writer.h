// SPDX-License-Identifier: GPL-3.0-or-later
// Builds puzzle files, good and damaged, on the fly for the tests, a
// temporary directory to hold them, and a fixture of a fresh game that looks
// for its puzzle files there.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzles/puzzles.h"
#include "tests/support/fake_gui.h"

#include "puzzle_file/puzzle_file.h"

namespace puzzle_test {

// A valid solved grid; `variant` renames the digits so that records differ.
inline uint8_t SampleDigit(int cell, int variant)
{
    const int row = cell / 9, column = cell % 9;
    const int pattern = (row * 3 + row / 3 + column) % 9;
    return uint8_t((pattern + variant) % 9 + 1);
}

// A record with exactly `givenCount` clues spread over the grid.
inline PuzzleRecord SampleRecord(int givenCount = 30, int technique = 8, int variant = 0)
{
    PuzzleRecord record{};
    for (int cell = 0; cell < 81; ++cell) {
        record.Solution[cell] = SampleDigit(cell, variant);
        // 37 and 81 are coprime, so this picks exactly givenCount cells.
        record.Givens[cell] = (cell * 37) % 81 < givenCount ? record.Solution[cell] : 0;
    }
    record.GivenCount = uint8_t(givenCount);
    record.HardestTechnique = uint8_t(technique);
    return record;
}

struct HeaderFields {
    std::string magic = "NMRA";
    int version = 1;
    int level = 1;
    int recordSize = 164;
    int64_t count = 1;
    uint32_t reserved = 0;
};

inline void AppendLittleEndian(std::string& out, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

inline std::string HeaderBytes(const HeaderFields& fields)
{
    std::string out = fields.magic;
    out.resize(4, '\0');
    AppendLittleEndian(out, uint64_t(fields.version), 1);
    AppendLittleEndian(out, uint64_t(fields.level), 1);
    AppendLittleEndian(out, uint64_t(fields.recordSize), 2);
    AppendLittleEndian(out, uint64_t(fields.count), 4);
    AppendLittleEndian(out, fields.reserved, 4);
    return out;
}

inline std::string RecordBytes(const PuzzleRecord& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A whole file: header (its count the number of records unless set) and records.
inline std::string PuzzleFileBytes(const std::vector<PuzzleRecord>& records, HeaderFields fields = {},
                                   bool countFromRecords = true)
{
    if (countFromRecords)
        fields.count = int64_t(records.size());
    std::string out = HeaderBytes(fields);
    for (const PuzzleRecord& record : records)
        out += RecordBytes(record);
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "numorra-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as text ending in "/", the way the game keeps directories.
    std::string slashed() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// A fresh game (recording GUI, state at start-up) whose puzzle files are
// looked for in a directory of the test's own, with nothing in the fallback.
class GameWithPuzzleDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFake();
        savedFallback_ = FallbackDirectory();
        SetProgramDirectory(dir_.slashed() + "numorra");
        SetTreeDirectory("");
        SetFallbackDirectory(dir_.slashed() + "no-such-directory/");
    }
    void TearDown() override
    {
        SetFallbackDirectory(savedFallback_);
        SetTreeDirectory(savedTree_);
        SetProgramDirectory("");
    }

    TempDir dir_;
    std::string savedFallback_;
    std::string savedTree_{TreeDirectory()};
};

} // namespace puzzle_test
