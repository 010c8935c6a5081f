// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the three reading operations of the puzzle-file reader
// on arbitrary bytes, seen through a memory-backed FILE. Besides crashes and
// reads past the data (AddressSanitizer), it checks every answer against the
// bytes themselves and aborts on a difference.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "puzzle_file/puzzle_file.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The header as the bytes say it should be judged.
bool ExpectedHeader(const uint8_t* data, size_t size, int expectedLevel)
{
    if (size < 8 || std::memcmp(data, "NMRA", 4) != 0 || data[4] != 1 || data[5] < 1 || data[5] > 4)
        return false;
    if (expectedLevel != 0 && data[5] != expectedLevel)
        return false;
    return data[6] == 0xA4 && data[7] == 0x00;
}

int32_t ExpectedCount(const uint8_t* data, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 8; i < 12; ++i)
        value |= uint32_t(i < size ? data[i] : 0) << (8 * (i - 8));
    return int32_t(value);
}

void CheckRecord(std::FILE* file, const uint8_t* data, size_t size, int64_t index)
{
    PuzzleRecord record;
    std::memset(&record, 0xEE, sizeof record);
    if (!ReadPuzzleRecord(file, index, record))
        return;
    const int64_t offset = 16 + 164 * index;
    Require(index >= 0 && index < ExpectedCount(data, size));
    Require(offset + 164 <= int64_t(size));
    Require(std::memcmp(&record, data + offset, sizeof record) == 0);
    for (int cell = 0; cell < 81; ++cell) {
        Require(record.Solution[cell] >= 1 && record.Solution[cell] <= 9);
        Require(record.Givens[cell] == 0 || record.Givens[cell] == record.Solution[cell]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fmemopen refuses an empty buffer; a one-byte buffer opened at length 0
    // is not possible either, so the empty input is simply skipped.
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file)
        return 0;

    for (int level = 0; level <= 4; ++level)
        Require(CheckPuzzleHeader(file, level) == ExpectedHeader(data, size, level));
    const int32_t count = ReadPuzzleCount(file);
    Require(count == ExpectedCount(data, size));

    const int64_t indices[] = {-1, 0, 1, 2, int64_t(count) - 1, count, int64_t(count) + 1, int64_t(size / 164)};
    for (int64_t index : indices)
        CheckRecord(file, data, size, index);
    // Once more in another order: each operation positions the file itself.
    CheckRecord(file, data, size, 0);
    Require(ReadPuzzleCount(file) == count);

    std::fclose(file);
    return 0;
}
