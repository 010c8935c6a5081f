// Reading puzzle files. Every operation seeks before it reads, so callers may
// mix them freely; nothing here reports to the user.
#include "puzzles/puzzle_file.h"

#include <cstring>
#include <sys/types.h>

namespace {

bool SeekTo(std::FILE* file, int64_t offset)
{
    return fseeko(file, off_t(offset), SEEK_SET) == 0;
}

// A little-endian integer of `size` bytes at the current position. Bytes past
// the end of the file read as 0; `present` tells how many were there.
uint32_t ReadLittleEndian(std::FILE* file, int size, int* present = nullptr)
{
    uint8_t bytes[4] = {0, 0, 0, 0};
    const size_t got = std::fread(bytes, 1, size_t(size), file);
    if (present)
        *present = int(got);
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// Digits that could never belong to a puzzle would put nonsense on the board
// or let Show solution overwrite a clue: such a record counts as unreadable.
bool RecordDigitsSound(const PuzzleRecord& record)
{
    for (int cell = 0; cell < 81; ++cell) {
        const int given = record.Givens[cell];
        const int solution = record.Solution[cell];
        if (solution < 1 || solution > 9)
            return false;
        if (given != 0 && given != solution)
            return false;
    }
    return true;
}

} // namespace

bool CheckPuzzleHeader(std::FILE* file, int expectedLevel)
{
    if (!file || !SeekTo(file, 0))
        return false;
    // Bytes 0-7 hold every field checked here; a header cut short anywhere in
    // them fails, even where the missing bytes would read as a valid value.
    char magic[4] = {0, 0, 0, 0};
    if (std::fread(magic, 1, sizeof magic, file) != sizeof magic)
        return false;
    if (std::memcmp(magic, PuzzleMagic, sizeof magic) != 0)
        return false;
    int present = 0;
    const uint32_t version = ReadLittleEndian(file, 1, &present);
    if (present != 1 || version != PuzzleFormatVersion)
        return false;
    const uint32_t level = ReadLittleEndian(file, 1, &present);
    if (present != 1 || level < 1 || level > 4)
        return false;
    if (expectedLevel != 0 && int(level) != expectedLevel)
        return false;
    const auto recordSize = int16_t(ReadLittleEndian(file, 2, &present));
    return present == 2 && recordSize == PuzzleRecordSize;
}

int32_t ReadPuzzleCount(std::FILE* file)
{
    if (!file || !SeekTo(file, 8))
        return 0;
    return int32_t(ReadLittleEndian(file, 4));
}

bool ReadPuzzleRecord(std::FILE* file, int64_t index, PuzzleRecord& destination)
{
    const int64_t count = ReadPuzzleCount(file);
    if (index < 0 || index >= count)
        return false;
    // The constant record size, never the header's field: the header check
    // has made sure the two agree.
    const int64_t offset = int64_t(PuzzleHeaderSize) + int64_t(PuzzleRecordSize) * index;
    if (!SeekTo(file, offset))
        return false;
    PuzzleRecord record;
    if (std::fread(&record, 1, sizeof record, file) != sizeof record)
        return false;
    if (!RecordDigitsSound(record))
        return false;
    destination = record;
    return true;
}
