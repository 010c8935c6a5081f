// Placeholder until the puzzle library is written; delete when the real files exist.
#include "puzzles/puzzles.h"
namespace { Text directory; }
void SetProgramDirectory(std::string_view) {}
const Text& ProgramDirectory() { return directory; }
const char* FallbackDirectory() { return "/"; }
const char* PuzzleFileName(int) { return ""; }
int64_t FileSizeOf(const char*) { return -1; }
Text PuzzleFilePath(int) { return {}; }
std::FILE* OpenPuzzleFile(const char*) { return nullptr; }
int64_t PickRandomPuzzle(std::FILE*, PuzzleRecord&) { return -1; }
void PuzzleFileMissing(int) {}
int SelectedDifficulty() { return 1; }
void StartNewPuzzle() {}
