// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle file format, read and written in one place: a 16-byte header and
// an array of 164-byte records, every multi-byte integer little-endian,
// nothing aligned. The game, inspect, import and generate all decode and
// judge files here, by the same rules and in the same words.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct PuzzleFileHeader {
    char Magic[4];      // "NMRA"
    uint8_t Version;    // 1
    uint8_t Level;      // 1-4 (puzzle_file/levels.h)
    int16_t RecordSize; // 164
    int32_t Count;      // records that follow
    uint8_t Reserved[4];
};

struct PuzzleRecord {
    uint8_t Givens[81];   // 0 = empty cell, 1-9 = clue; byte k is cell k (row-major)
    uint8_t Solution[81]; // 1-9
    uint8_t GivenCount;
    uint8_t HardestTechnique; // a technique id 1-11 of the solver's ladder (puzzle_file/levels.h)
};
#pragma pack(pop)

static_assert(sizeof(PuzzleFileHeader) == 16);
static_assert(sizeof(PuzzleRecord) == 164);

inline constexpr char PuzzleMagic[4] = {'N', 'M', 'R', 'A'};
inline constexpr int PuzzleFormatVersion = 1;
inline constexpr int PuzzleRecordSize = 164;
inline constexpr int PuzzleHeaderSize = 16;

// Where the record of an index (from 0) starts in a file.
constexpr int64_t PuzzleRecordOffset(int64_t index)
{
    return int64_t(PuzzleHeaderSize) + int64_t(PuzzleRecordSize) * index;
}

// ---- The codec: bytes to fields and back, and the judgement of both ----

// The header's fields as the bytes hold them, decoded little-endian whatever
// the host's order.
PuzzleFileHeader DecodePuzzleHeader(const unsigned char (&bytes)[PuzzleHeaderSize]);
// The header of a file of level with count records (Reserved zero).
std::string EncodePuzzleHeader(int level, int32_t count);
// The exact bytes of a whole file: the header, then the records.
std::string EncodePuzzleFile(int level, const std::vector<PuzzleRecord>& records);

// What is wrong with a header, in file order, each in a few words that name
// the limit it misses ("record size 163 is not 164"); empty for a sound one.
// expectedLevel 0 accepts any level. The count is not judged here: see
// PuzzleFileExtent.
std::vector<std::string> PuzzleHeaderProblems(const PuzzleFileHeader& header, int expectedLevel);
// True when the first bytes of a file cannot be a puzzle file's at all.
bool HasPuzzleMagic(const PuzzleFileHeader& header);

// A file's size against its header's count: what it really holds.
struct PuzzleFileExtent {
    int64_t wholeRecords = 0; // records the bytes after the header hold
    int64_t usable = 0;       // records counted and present: min(count, wholeRecords), never below 0
    int64_t extraBytes = 0;   // bytes after the last counted record
    bool matches = false;     // size is exactly header + count records
};
PuzzleFileExtent MeasurePuzzleFile(int64_t fileSize, int64_t count);

// The digits of a record, cell by cell: a given is 0 (an empty cell) or 1-9,
// a solution digit 1-9, and a given is its cell's digit in the solution. A
// record that breaks any of them could never belong to a puzzle: it would put
// nonsense on the board or let Show solution overwrite a clue.
struct PuzzleDigitFaults {
    int badGivens = 0;     // cells whose given is above 9
    int badSolutions = 0;  // cells whose solution digit is outside 1-9
    int disagreements = 0; // cells whose given and solution digit, each in range, differ
    int firstBadGiven = -1, firstBadSolution = -1, firstDisagreement = -1; // cells 0-80, -1 for none
};
PuzzleDigitFaults FindPuzzleDigitFaults(const PuzzleRecord& record);
// No fault of any kind.
bool PuzzleRecordDigitsSound(const PuzzleRecord& record);

// ---- The game's reader ----

// Each operation positions the file itself, so they may be called in any order.
// expectedLevel 0 accepts any level 1-4.
bool CheckPuzzleHeader(std::FILE* file, int expectedLevel);
int32_t ReadPuzzleCount(std::FILE* file);
// False for an index out of range, a record cut short, or digits that cannot
// belong to a puzzle.
bool ReadPuzzleRecord(std::FILE* file, int64_t index, PuzzleRecord& destination);
// ReadPuzzleRecord's judgement of a record read whole, with count the count
// ReadPuzzleCount gives: for a reader of many records (inspect) that reads
// each once, in blocks.
bool PuzzleRecordPlayable(int64_t count, int64_t index, const PuzzleRecord& record);
