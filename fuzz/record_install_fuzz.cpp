// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a record that the game's reader accepts but that does not
// hold together (a solution that is no grid, any GivenCount, any technique
// id) installed as the puzzle in play, then played with: Check, Hint, Show
// solution, digits typed, completion and the drawing of the board, against
// the recording fake GUI. The game must keep its own rules whatever the
// record says: givens never change, marks only on wrong digits, Show
// solution shows the stored solution.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/board_tables.h"
#include "state/game_state.h"
#include "fuzz/fuzz_support.h"
#include "play/play.h"
#include "puzzles/puzzles.h"
#include "core/random.h"
#include "board/board.h"
#include "solver/solver.h"
#include "tests/support/fake_gui.h"
#include "puzzle_file/level_names.h"

namespace {

std::string Directory;

// The record the bytes describe, within what the reader accepts.
PuzzleRecord RecordOf(const uint8_t* data)
{
    PuzzleRecord record{};
    for (int cell = 0; cell < 81; ++cell) {
        record.Solution[cell] = uint8_t(data[cell] % 9 + 1);
        record.Givens[cell] = data[81 + cell] & 1 ? record.Solution[cell] : 0;
    }
    record.GivenCount = data[162];
    record.HardestTechnique = data[163];
    return record;
}

void WritePuzzleFile(int level, const PuzzleRecord& record)
{
    const PuzzleFileHeader header{{'N', 'M', 'R', 'A'}, 1, uint8_t(level), 164, 1, {0, 0, 0, 0}};
    std::FILE* file = std::fopen((Directory + PuzzleFileName(level)).c_str(), "wb");
    Require(file != nullptr);
    Require(std::fwrite(&header, sizeof header, 1, file) == 1);
    Require(std::fwrite(&record, sizeof record, 1, file) == 1);
    Require(std::fclose(file) == 0);
}

void CheckRules(const PuzzleRecord& record)
{
    for (int cell = 1; cell <= 81; ++cell) {
        const int64_t digit = PlayerGrid[cell];
        Require(digit >= 0 && digit <= 9);
        Require(CellState[cell] == Open || CellState[cell] == Given || CellState[cell] == Revealed);
        Require((CellState[cell] == Given) == (record.Givens[cell - 1] != 0));
        if (CellState[cell] == Given)
            Require(digit == record.Givens[cell - 1]);
        if (WrongMarks[cell])
            Require(digit != 0 && digit != record.Solution[cell - 1]);
    }
    Require(SelectedCell >= 1 && SelectedCell <= 81);
}

void RemoveDirectory()
{
    for (int level = 1; level <= LevelCount; ++level)
        unlink((Directory + PuzzleFileName(level)).c_str());
    rmdir(Directory.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/numorra-fuzz-XXXXXX";
    Require(mkdtemp(pattern) != nullptr);
    Directory = std::string(pattern) + "/";
    std::atexit(RemoveDirectory);
    BuildBoardTables();
    SeedRandom(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 165)
        return 0;
    const PuzzleRecord record = RecordOf(data);
    const int level = data[164] % 4 + 1;
    ResetFake();
    SelectedCell = 1;
    BoardScale = 1.0;
    SetProgramDirectory(Directory + "numorra");
    SetFallbackDirectory(Directory + "none/");
    Fake().activeLevel = level;
    WritePuzzleFile(level, record);

    StartNewPuzzle();
    Require(PuzzleLoaded == 1 && CurrentDifficulty == level);
    Require(std::memcmp(&CurrentPuzzle, &record, sizeof record) == 0);
    Require(Fake().windowTitle == std::string("Numorra - ") + LevelName(level) + " #1");
    Require(Fake().infoText == std::to_string(record.GivenCount) + " given digits\nHardest technique:\n" +
                                   TechniqueName(record.HardestTechnique));
    CheckRules(record);

    for (size_t i = 165; i < size; ++i) {
        const int argument = data[i] >> 3;
        switch (data[i] & 7) {
        case 0: {
            const int wrong = CheckEntries();
            int marked = 0;
            for (int cell = 1; cell <= 81; ++cell)
                marked += WrongMarks[cell] != 0;
            Require(wrong == marked);
            break;
        }
        case 1:
            GiveHint();
            break;
        case 2:
            ShowSolution();
            for (int cell = 1; cell <= 81; ++cell)
                Require(PlayerGrid[cell] == record.Solution[cell - 1]);
            break;
        case 3:
            SelectedCell = argument % 81 + 1;
            break;
        case 4:
            SetCellDigit(argument % 10);
            break;
        case 5:
            DrawBoard();
            break;
        case 6:
            CompletionTest();
            break;
        case 7:
            StartNewPuzzle(); // the same single record again
            Require(std::memcmp(&CurrentPuzzle, &record, sizeof record) == 0);
            break;
        }
        CheckRules(record);
    }
    return 0;
}
