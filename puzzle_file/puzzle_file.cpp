// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing and judging puzzle files. The reading operations seek
// before they read, so callers may mix them freely; nothing here reports to
// the user: the texts are returned for the caller to show.
#include "puzzle_file/puzzle_file.h"

#include <libintl.h>
#include <sys/types.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "puzzle_file/levels.h"

namespace {

// A judgement of a header in the reader's language. This library stands on
// no other, so it calls gettext and printf itself; the texts are short.
__attribute__((format(printf, 1, 2))) std::string Judgement(const char* format, ...)
{
    char text[256];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

uint32_t LittleEndian(const unsigned char* bytes, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

void PutLittleEndian(std::string& bytes, size_t offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

bool SeekTo(std::FILE* file, int64_t offset)
{
    return fseeko(file, off_t(offset), SEEK_SET) == 0;
}

std::string LevelRangeText()
{
    return "1-" + std::to_string(LevelCount);
}

std::string HexBytes(const char* bytes, int size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += std::string(i ? " " : "") + digits[byte >> 4] + digits[byte & 15];
    }
    return text;
}

} // namespace

PuzzleFileHeader DecodePuzzleHeader(const unsigned char (&bytes)[PuzzleHeaderSize])
{
    PuzzleFileHeader header{};
    std::memcpy(header.Magic, bytes, 4);
    header.Version = bytes[4];
    header.Level = bytes[5];
    header.RecordSize = int16_t(LittleEndian(bytes + 6, 2));
    header.Count = int32_t(LittleEndian(bytes + 8, 4));
    std::memcpy(header.Reserved, bytes + 12, 4);
    return header;
}

std::string EncodePuzzleHeader(int level, int32_t count)
{
    std::string bytes(size_t(PuzzleHeaderSize), '\0');
    std::memcpy(bytes.data(), PuzzleMagic, 4);
    bytes[4] = char(PuzzleFormatVersion);
    bytes[5] = char(level);
    PutLittleEndian(bytes, 6, uint32_t(PuzzleRecordSize), 2);
    PutLittleEndian(bytes, 8, uint32_t(count), 4);
    return bytes; // bytes 12-15 stay zero
}

std::string EncodePuzzleFile(int level, const std::vector<PuzzleRecord>& records)
{
    std::string bytes = EncodePuzzleHeader(level, int32_t(records.size()));
    if (!records.empty())
        bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(PuzzleRecord));
    return bytes;
}

bool HasPuzzleMagic(const PuzzleFileHeader& header)
{
    return std::memcmp(header.Magic, PuzzleMagic, sizeof PuzzleMagic) == 0;
}

std::vector<std::string> PuzzleHeaderProblems(const PuzzleFileHeader& header, int expectedLevel)
{
    std::vector<std::string> problems;
    if (!HasPuzzleMagic(header))
        problems.push_back(Judgement(gettext("the magic is %s, not %s (\"%s\"): not a puzzle file"),
                                     HexBytes(header.Magic, 4).c_str(), HexBytes(PuzzleMagic, 4).c_str(),
                                     std::string(PuzzleMagic, 4).c_str()));
    if (header.Version != PuzzleFormatVersion)
        problems.push_back(
            Judgement(gettext("format version %d is not %d"), int(header.Version), int(PuzzleFormatVersion)));
    if (!IsLevel(header.Level))
        problems.push_back(Judgement(gettext("level %d is not %s"), int(header.Level), LevelRangeText().c_str()));
    else if (expectedLevel != 0 && header.Level != expectedLevel)
        problems.push_back(Judgement(gettext("its header says level %d, not %d"), int(header.Level), expectedLevel));
    if (header.RecordSize != PuzzleRecordSize)
        problems.push_back(
            Judgement(gettext("record size %d is not %d"), int(header.RecordSize), int(PuzzleRecordSize)));
    return problems;
}

PuzzleFileExtent MeasurePuzzleFile(int64_t fileSize, int64_t count)
{
    PuzzleFileExtent extent;
    extent.wholeRecords = fileSize > PuzzleHeaderSize ? (fileSize - PuzzleHeaderSize) / PuzzleRecordSize : 0;
    const int64_t counted = count > 0 ? count : 0;
    extent.usable = counted < extent.wholeRecords ? counted : extent.wholeRecords;
    const int64_t expected = PuzzleRecordOffset(counted);
    extent.extraBytes = fileSize > expected ? fileSize - expected : 0;
    extent.matches = count >= 0 && fileSize == expected;
    return extent;
}

PuzzleDigitFaults FindPuzzleDigitFaults(const PuzzleRecord& record)
{
    PuzzleDigitFaults faults;
    // Most records have no fault: one pass without branches tells (a loop
    // the compiler makes wide), and only a faulty record is walked cell by cell.
    unsigned anyFault = 0;
    for (int cell = 0; cell < 81; ++cell) {
        const unsigned given = record.Givens[cell], digit = record.Solution[cell];
        anyFault |= unsigned(given > 9) | unsigned(digit - 1 > 8) | (unsigned(given != 0) & unsigned(given != digit));
    }
    if (anyFault == 0)
        return faults;
    for (int cell = 0; cell < 81; ++cell) {
        const int given = record.Givens[cell], digit = record.Solution[cell];
        const bool givenValid = given <= 9, digitValid = digit >= 1 && digit <= 9;
        if (!givenValid && faults.badGivens++ == 0)
            faults.firstBadGiven = cell;
        if (!digitValid && faults.badSolutions++ == 0)
            faults.firstBadSolution = cell;
        if (givenValid && digitValid && given != 0 && given != digit && faults.disagreements++ == 0)
            faults.firstDisagreement = cell;
    }
    return faults;
}

bool PuzzleRecordDigitsSound(const PuzzleRecord& record)
{
    const PuzzleDigitFaults faults = FindPuzzleDigitFaults(record);
    return faults.badGivens == 0 && faults.badSolutions == 0 && faults.disagreements == 0;
}

bool CheckPuzzleHeader(std::FILE* file, int expectedLevel)
{
    if (!file || !SeekTo(file, 0))
        return false;
    // Bytes 0-7 hold every field checked here; a header cut short anywhere in
    // them fails, even where the missing bytes would read as a valid value.
    unsigned char bytes[PuzzleHeaderSize] = {};
    if (std::fread(bytes, 1, 8, file) != 8)
        return false;
    return PuzzleHeaderProblems(DecodePuzzleHeader(bytes), expectedLevel).empty();
}

int32_t ReadPuzzleCount(std::FILE* file)
{
    if (!file || !SeekTo(file, 8))
        return 0;
    // Bytes past the end of the file read as 0.
    unsigned char bytes[PuzzleHeaderSize] = {};
    const size_t got = std::fread(bytes + 8, 1, 4, file);
    static_cast<void>(got);
    return DecodePuzzleHeader(bytes).Count;
}

bool ReadPuzzleRecord(std::FILE* file, int64_t index, PuzzleRecord& destination)
{
    const int64_t count = ReadPuzzleCount(file);
    if (index < 0 || index >= count)
        return false;
    // The constant record size, never the header's field: the header check
    // has made sure the two agree.
    if (!SeekTo(file, PuzzleRecordOffset(index)))
        return false;
    PuzzleRecord record;
    if (std::fread(&record, 1, sizeof record, file) != sizeof record)
        return false;
    if (!PuzzleRecordDigitsSound(record)) // the index was checked above
        return false;
    destination = record;
    return true;
}

bool PuzzleRecordPlayable(int64_t count, int64_t index, const PuzzleRecord& record)
{
    return index >= 0 && index < count && PuzzleRecordDigitsSound(record);
}
