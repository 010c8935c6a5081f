// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_file/puzzle_file.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "tests/support/in_language.h"
#include "tests/support/puzzle_writer.h"

namespace {

using namespace puzzle_test;

// The deleter for File. unique_ptr calls it only for a non-null pointer, so each opened stream is
// closed when its File goes out of scope.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The bytes as a real (unnamed, temporary) file.
File OpenBytes(const std::string& bytes)
{
    // std::tmpfile gives an unnamed file that is removed when it is closed.
    File file(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // The stream starts at the beginning, though the functions under test seek on their own, as a
    // later test shows.
    std::rewind(file.get());
    return file;
}

// Each int becomes one byte, so values above 127, such as 0xA4, can be written as they stand.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out.push_back(char(value));
    return out;
}

// Starts from the default fields and applies one change. The defaults make a valid header, so each
// case differs from a good one in a single field.
HeaderFields With(void (*change)(HeaderFields&))
{
    HeaderFields fields;
    change(fields);
    return fields;
}

// An expectedLevel of 0 accepts any level from 1 to 4, as the level 4 case passes with it; any
// other value must equal the header's level.
struct HeaderCase {
    const char* name;
    std::string bytes;
    int expectedLevel;
    bool passes;
};

// A header is the 4-byte magic, version 1, a level from 1 to 4, and a two-byte record size that
// must be exactly 164 (420 fails, so the high byte counts). The count and reserved fields follow.
// Only the first 8 bytes are required: 8 bytes pass, but 7 fail even though a missing byte read as
// zero would complete the size.
TEST(PuzzleHeader, AcceptsExactlyTheValidHeaders)
{
    const HeaderCase cases[] = {
        {"the documented Easy header", Bytes({0x4E, 0x4D, 0x52, 0x41, 1, 1, 0xA4, 0, 0xF4, 1, 0, 0, 0, 0, 0, 0}), 0, true},
        {"bad magic", HeaderBytes(With([](HeaderFields& f) { f.magic = "NMRB"; })), 0, false},
        {"lower-case magic", HeaderBytes(With([](HeaderFields& f) { f.magic = "nmra"; })), 0, false},
        {"version 0", HeaderBytes(With([](HeaderFields& f) { f.version = 0; })), 0, false},
        {"version 2", HeaderBytes(With([](HeaderFields& f) { f.version = 2; })), 0, false},
        {"level 0", HeaderBytes(With([](HeaderFields& f) { f.level = 0; })), 0, false},
        {"level 5", HeaderBytes(With([](HeaderFields& f) { f.level = 5; })), 0, false},
        {"level 4", HeaderBytes(With([](HeaderFields& f) { f.level = 4; })), 0, true},
        {"record size 163", HeaderBytes(With([](HeaderFields& f) { f.recordSize = 163; })), 0, false},
        {"record size 165", HeaderBytes(With([](HeaderFields& f) { f.recordSize = 165; })), 0, false},
        {"record size 164 + 256", HeaderBytes(With([](HeaderFields& f) { f.recordSize = 420; })), 0, false},
        {"any reserved bytes", HeaderBytes(With([](HeaderFields& f) { f.reserved = 0xDEADBEEF; })), 0, true},
        {"count 0", HeaderBytes(With([](HeaderFields& f) { f.count = 0; })), 0, true},
        {"expected level met", HeaderBytes(With([](HeaderFields& f) { f.level = 3; })), 3, true},
        {"expected level missed", HeaderBytes(With([](HeaderFields& f) { f.level = 3; })), 2, false},
        {"empty file", "", 0, false},
        {"magic only", "NMRA", 0, false},
        // Missing bytes would read as 0 and make the record size 164: still a failure.
        {"7 bytes ending in A4", Bytes({0x4E, 0x4D, 0x52, 0x41, 1, 1, 0xA4}), 0, false},
        {"8 bytes", Bytes({0x4E, 0x4D, 0x52, 0x41, 1, 1, 0xA4, 0}), 0, true},
    };
    for (const HeaderCase& c : cases) {
        File file = OpenBytes(c.bytes);
        EXPECT_EQ(CheckPuzzleHeader(file.get(), c.expectedLevel), c.passes) << c.name;
    }
}

// The count is a signed little-endian 32-bit value at offset 8, and bytes past the end read as
// zero. For example, 5, 1 gives 5 + 256 = 261; 5, 1, 2 gives 0x020105; FF FF FF FF gives -1. A
// file shorter than the header gives 0.
TEST(PuzzleCount, ReadsTheSignedFieldWithMissingBytesAsZero)
{
    const std::string header8 = Bytes({0x4E, 0x4D, 0x52, 0x41, 1, 1, 0xA4, 0});
    const struct {
        const char* name;
        std::string bytes;
        int32_t count;
    } cases[] = {
        {"500", HeaderBytes(With([](HeaderFields& f) { f.count = 500; })), 500},
        {"0", HeaderBytes(With([](HeaderFields& f) { f.count = 0; })), 0},
        {"FF FF FF FF", HeaderBytes(With([](HeaderFields& f) { f.count = 0xFFFFFFFF; })), -1},
        {"top bit set", HeaderBytes(With([](HeaderFields& f) { f.count = 0x80000000; })), INT32_MIN},
        {"8 bytes", header8, 0},
        {"9 bytes", header8 + Bytes({5}), 5},
        {"10 bytes", header8 + Bytes({5, 1}), 261},
        {"11 bytes", header8 + Bytes({5, 1, 2}), 0x020105},
        {"3 bytes", "NMR", 0},
    };
    for (const auto& c : cases) {
        File file = OpenBytes(c.bytes);
        EXPECT_EQ(ReadPuzzleCount(file.get()), c.count) << c.name;
    }
}

// The header's count does not make up for missing data. Indexes 5 to 9 lie beyond the five stored
// records, so they fail like -1.
TEST(PuzzleRecords, RecordsPastTheEndOfTheDataAreUnreadable)
{
    // The header claims 10 records; only 5 are there.
    std::vector<PuzzleRecord> records;
    for (int i = 0; i < 5; ++i)
        records.push_back(SampleRecord(20 + i, i + 1, i));
    HeaderFields fields;
    fields.count = 10;
    File file = OpenBytes(PuzzleFileBytes(records, fields, false));

    for (int i = 0; i < 5; ++i) {
        PuzzleRecord read{};
        ASSERT_TRUE(ReadPuzzleRecord(file.get(), i, read)) << i;
        EXPECT_EQ(std::memcmp(&read, &records[size_t(i)], sizeof read), 0) << i;
    }
    // 1 << 40 is an index whose byte offset needs more than 32 bits.
    for (int64_t i : {-1L, 5L, 9L, 10L, 1L << 40}) {
        PuzzleRecord read{};
        EXPECT_FALSE(ReadPuzzleRecord(file.get(), i, read)) << i;
    }
}

// The calls are mixed in any order, and each reads its own part of the file wherever the previous
// one left the stream.
TEST(PuzzleRecords, EachOperationPositionsTheFileItself)
{
    const std::vector<PuzzleRecord> records = {SampleRecord(30, 8, 0), SampleRecord(25, 3, 4)};
    File file = OpenBytes(PuzzleFileBytes(records));
    PuzzleRecord read{};
    EXPECT_TRUE(ReadPuzzleRecord(file.get(), 1, read));
    EXPECT_TRUE(CheckPuzzleHeader(file.get(), 0));
    EXPECT_EQ(ReadPuzzleCount(file.get()), 2);
    EXPECT_TRUE(ReadPuzzleRecord(file.get(), 0, read));
    EXPECT_EQ(std::memcmp(&read, &records[0], sizeof read), 0);
    EXPECT_TRUE(ReadPuzzleRecord(file.get(), 1, read));
    EXPECT_EQ(std::memcmp(&read, &records[1], sizeof read), 0);
    EXPECT_TRUE(CheckPuzzleHeader(file.get(), 0));
}

// A record is offered only if its index is below a positive count and all 164 of its bytes are
// present. A record stored after a count of 0 is still refused.
TEST(PuzzleRecords, FilesWithoutARecordToOffer)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"16-byte file with count 0", PuzzleFileBytes({})},
        {"count 0 with a record after it", PuzzleFileBytes({SampleRecord()}, With([](HeaderFields& f) { f.count = 0; }), false)},
        {"count -1", PuzzleFileBytes({SampleRecord()}, With([](HeaderFields& f) { f.count = 0xFFFFFFFF; }), false)},
        {"record cut short by one byte", PuzzleFileBytes({SampleRecord()}).substr(0, 16 + 163)},
        {"header only, count 1", PuzzleFileBytes({}, With([](HeaderFields& f) { f.count = 1; }), false)},
    };
    for (const auto& c : cases) {
        File file = OpenBytes(c.bytes);
        PuzzleRecord read{};
        EXPECT_FALSE(ReadPuzzleRecord(file.get(), 0, read)) << c.name;
    }
}

// The count alone decides the number of records. The 200 trailing bytes could hold another record,
// yet index 1 is refused.
TEST(PuzzleRecords, TrailingBytesAfterTheLastRecordAreIgnored)
{
    const PuzzleRecord record = SampleRecord();
    File file = OpenBytes(PuzzleFileBytes({record}) + std::string(200, '\x7F'));
    PuzzleRecord read{};
    EXPECT_TRUE(CheckPuzzleHeader(file.get(), 0));
    EXPECT_EQ(ReadPuzzleCount(file.get()), 1);
    ASSERT_TRUE(ReadPuzzleRecord(file.get(), 0, read));
    EXPECT_EQ(std::memcmp(&read, &record, sizeof read), 0);
    EXPECT_FALSE(ReadPuzzleRecord(file.get(), 1, read));
}

// Givens must be 0 to 9 and solution digits 1 to 9, and a nonzero given must equal its solution
// digit; the character '5' is out of range as a digit. A refused record leaves the destination
// holding the different record it had before.
TEST(PuzzleRecords, DamagedDigitsMakeARecordUnreadableAndLeaveTheDestination)
{
    const struct {
        const char* name;
        void (*damage)(PuzzleRecord&);
    } cases[] = {
        {"given 10", [](PuzzleRecord& r) { r.Givens[5] = 10; }},
        {"given 200", [](PuzzleRecord& r) { r.Givens[80] = 200; }},
        {"solution 0", [](PuzzleRecord& r) { r.Solution[0] = 0; }},
        {"solution 10", [](PuzzleRecord& r) { r.Solution[40] = 10; }},
        {"solution as character '5'", [](PuzzleRecord& r) { r.Solution[3] = '5'; }},
        {"given differs from the solution", [](PuzzleRecord& r) { r.Givens[0] = uint8_t(r.Solution[0] % 9 + 1); }},
    };
    for (const auto& c : cases) {
        // Every cell of this record holds a clue, so every solution digit lies under a given.
        PuzzleRecord damaged = SampleRecord(81);
        c.damage(damaged);
        File file = OpenBytes(PuzzleFileBytes({damaged}));
        const PuzzleRecord before = SampleRecord(10, 2, 7);
        PuzzleRecord read = before;
        EXPECT_FALSE(ReadPuzzleRecord(file.get(), 0, read)) << c.name;
        EXPECT_EQ(std::memcmp(&read, &before, sizeof read), 0) << c.name;
    }
}

// Each rule keeps a count and the lowest 0-based cell that breaks it, or -1. Givens damaged at 80
// and then 5 report 5 first, and a zero solution digit counts only as a bad solution.
TEST(PuzzleRecords, DigitFaultsAreCountedByRuleWithTheFirstCellOfEach)
{
    // Each fault is one rule's: a given out of range is no disagreement, nor
    // is a given beside a solution digit out of range.
    const struct {
        const char* name;
        void (*damage)(PuzzleRecord&);
        PuzzleDigitFaults faults;
    } cases[] = {
        {"sound", [](PuzzleRecord&) {}, {}},
        {"givens 10 and 200", [](PuzzleRecord& r) { r.Givens[80] = 200; r.Givens[5] = 10; }, {2, 0, 0, 5, -1, -1}},
        {"solution 0 under a given", [](PuzzleRecord& r) { r.Solution[3] = 0; }, {0, 1, 0, -1, 3, -1}},
        {"two givens differ", [](PuzzleRecord& r) {
             r.Givens[7] = uint8_t(r.Solution[7] % 9 + 1);
             r.Givens[2] = uint8_t(r.Solution[2] % 9 + 1);
         }, {0, 0, 2, -1, -1, 2}},
    };
    for (const auto& c : cases) {
        PuzzleRecord record = SampleRecord(81);
        c.damage(record);
        const PuzzleDigitFaults faults = FindPuzzleDigitFaults(record);
        EXPECT_EQ(std::vector<int>({faults.badGivens, faults.badSolutions, faults.disagreements, faults.firstBadGiven,
                                    faults.firstBadSolution, faults.firstDisagreement}),
                  std::vector<int>({c.faults.badGivens, c.faults.badSolutions, c.faults.disagreements,
                                    c.faults.firstBadGiven, c.faults.firstBadSolution, c.faults.firstDisagreement}))
            << c.name;
        // A record is sound only when no rule finds a fault.
        EXPECT_EQ(PuzzleRecordDigitsSound(record), std::string(c.name) == "sound") << c.name;
    }
}

// GivenCount and HardestTechnique are read without any check against the grid or the known
// techniques.
TEST(PuzzleRecords, CountAndTechniqueAreTakenAsTheyStand)
{
    PuzzleRecord record = SampleRecord(30, 8);
    record.GivenCount = 77;        // the grid holds 30 clues
    record.HardestTechnique = 200; // no such technique
    File file = OpenBytes(PuzzleFileBytes({record}));
    PuzzleRecord read{};
    ASSERT_TRUE(ReadPuzzleRecord(file.get(), 0, read));
    EXPECT_EQ(read.GivenCount, 77);
    EXPECT_EQ(read.HardestTechnique, 200);
}

// A printed puzzle's caption: the level and the hardest technique, each in
// the reader's language, from the technique's English name.
TEST(PuzzleCaption, NamesLevelNumberAndTechniqueInTheReadersLanguage)
{
    // The caption is the level's name, '#', the number, a middle dot (U+00B7), and the technique's
    // name translated from its English name.
    EXPECT_EQ(PuzzleCaption(3, 37, "X-Wing"), "Hard #37 \u00b7 X-Wing");
    EXPECT_EQ(PuzzleCaption(1, 2, "Naked single"), "Easy #2 \u00b7 Naked single");
    // The remaining calls run with German chosen.
    InLanguage german("de");
    EXPECT_EQ(PuzzleCaption(3, 37, "Hidden triple"), "Schwer #37 \u00b7 Versteckter Drilling");
    EXPECT_EQ(PuzzleCaption(1, 2, "Naked single"), "Leicht #2 \u00b7 Nackter Einer");
}

// 500 records at level 1 make 16 + 164 * 500 bytes. The count 500 is stored little-endian as F4
// 01, since 0xF4 + 256 = 500. A record's first byte is its first given and its last byte, at 163,
// is the technique.
TEST(EncodePuzzleFile, HeaderBytesAreExact)
{
    PuzzleRecord record{};
    record.Givens[0] = 7;
    record.Solution[80] = 7;
    record.GivenCount = 1;
    record.HardestTechnique = 2;
    const std::vector<PuzzleRecord> records(500, record);
    const std::string bytes = EncodePuzzleFile(1, records);
    const unsigned char header[16] = {0x4E, 0x4D, 0x52, 0x41, 0x01, 0x01, 0xA4, 0x00,
                                      0xF4, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(bytes.size(), 16u + 164u * 500u);
    EXPECT_EQ(bytes.substr(0, 16), std::string(reinterpret_cast<const char*>(header), 16));
    EXPECT_EQ(bytes[16], 7);                // the first record's first given
    EXPECT_EQ(bytes[16 + 163], 2);          // its technique
    // With no records, the count and reserved bytes are all zero.
    EXPECT_EQ(EncodePuzzleFile(4, {}), std::string("NMRA\x01\x04\xA4\x00", 8) + std::string(8, '\0'));
}

} // namespace
