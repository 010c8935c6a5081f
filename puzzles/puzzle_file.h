// The puzzle file: a 16-byte header and an array of 164-byte records, every
// multi-byte integer little-endian, nothing aligned.
#pragma once

#include <cstdint>
#include <cstdio>

#pragma pack(push, 1)
struct PuzzleFileHeader {
    char Magic[4];      // "NMRA"
    uint8_t Version;    // 1
    uint8_t Level;      // 1-4
    int16_t RecordSize; // 164
    int32_t Count;      // records that follow
    uint8_t Reserved[4];
};

struct PuzzleRecord {
    uint8_t Givens[81];   // 0 = empty cell, 1-9 = clue; byte k is cell k (row-major)
    uint8_t Solution[81]; // 1-9
    uint8_t GivenCount;
    uint8_t HardestTechnique; // a technique id 1-11
};
#pragma pack(pop)

static_assert(sizeof(PuzzleFileHeader) == 16);
static_assert(sizeof(PuzzleRecord) == 164);

inline constexpr char PuzzleMagic[4] = {'N', 'M', 'R', 'A'};
inline constexpr int PuzzleFormatVersion = 1;
inline constexpr int PuzzleRecordSize = 164;
inline constexpr int PuzzleHeaderSize = 16;

// Each operation positions the file itself, so they may be called in any order.
// expectedLevel 0 accepts any level 1-4.
bool CheckPuzzleHeader(std::FILE* file, int expectedLevel);
int32_t ReadPuzzleCount(std::FILE* file);
// False for an index out of range, a record cut short, or digits that cannot
// belong to a puzzle (a given above 9, a solution digit outside 1-9, a given
// that differs from the solution).
bool ReadPuzzleRecord(std::FILE* file, int64_t index, PuzzleRecord& destination);
