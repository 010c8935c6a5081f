// Placeholder until the file format is written.
#include "puzzles/puzzle_file.h"
bool CheckPuzzleHeader(std::FILE*, int) { return false; }
int32_t ReadPuzzleCount(std::FILE*) { return 0; }
bool ReadPuzzleRecord(std::FILE*, int64_t, PuzzleRecord&) { return false; }
