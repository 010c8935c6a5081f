// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the line input of numorragenerator's solve and import.
// The bounded line reader must hand out exactly the lines of the bytes (or
// say a line was too long, or binary), and every line goes through both
// commands' parsers, the solver and import's grading. Then the whole solve
// command runs over the bytes as a file, with options taken from the first
// byte, its output thrown away.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_tables.h"
#include "counter/counter.h"
#include "fuzz/fuzz_support.h"
#include "puzzlemaker/puzzlemaker.h"
#include "safe_files/safe_files.h"
#include "solver/solver.h"
#include "generator/commands.h"
#include "generator/line_reader.h"
#include "generator/puzzle_lines.h"

namespace {

void CheckLines(std::string_view bytes)
{
    LineReader reader(bytes);
    std::string_view rest = bytes;
    const size_t mark = rest.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; // a byte-order mark is skipped
    rest.remove_prefix(mark);
    // A first piece that is no text ends the reading at its first line.
    const bool binaryStart =
        !rest.empty() && LineReader::LooksBinary(bytes.substr(mark, LineReader::MemoryPieceBytes - mark));
    long expectedNumber = 0;
    for (;;) {
        std::string_view line;
        const LineReader::Result result = reader.Next(line);
        if (result == LineReader::Result::End) {
            Require(rest.empty());
            return;
        }
        Require(result != LineReader::Result::Error);
        Require(!rest.empty());
        // A line ends at LF, CR LF or a lone CR.
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view expected = rest.substr(0, end);
        const bool crLf = end != std::string_view::npos && rest.substr(end, 2) == "\r\n";
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + (crLf ? 2 : 1));
        Require(reader.Number() == ++expectedNumber);
        if (result == LineReader::Result::Binary) {
            Require(expected.find('\0') != std::string_view::npos || (binaryStart && expectedNumber == 1));
            return;
        }
        Require(expected.find('\0') == std::string_view::npos && !(binaryStart && expectedNumber == 1));
        if (result == LineReader::Result::TooLong) {
            // Its start is kept, to tell a comment.
            Require(expected.size() > LineReader::MaxLineBytes &&
                    line == expected.substr(0, LineReader::MaxLineBytes));
            continue;
        }
        Require(line == expected);
        Require(CharacterCount(line) <= line.size());

        uint8_t givens[81];
        if (ParseSolveLine(line, givens).empty()) {
            Require(line.size() == 81);
            int hardest = 0;
            if (InitSolver(givens))
                SolveToEnd(LevelCount, &hardest);
        }
        const size_t start = line.find_first_not_of(" \t\r");
        if (start != std::string_view::npos && ParseImportLine(line.substr(start), givens).empty()) {
            PuzzleRecord record{};
            if (GradeImportedPuzzle(givens, record).empty()) {
                Require(CountSolutions(record.Givens, 2) == 1);
                Require(record.HardestTechnique >= 1 && record.HardestTechnique <= TechniqueCount);
            }
        }
    }
}

void RunSolveCommand(const uint8_t* data, size_t size)
{
    const MemoryFile input(data + 1, size - 1);
    SolveOptions options; // --steps, --print-solution or --level 0-5
    options.steps = data[0] % 3 == 0;
    options.printSolution = data[0] % 3 == 1;
    if (data[0] % 3 == 2)
        options.level = data[0] / 3 % 6;
    options.files = {input.Path()};
    const int status = RunSolve(options);
    Require(status == 0 || status == 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BuildBoardTables();
    // The commands' reports are not looked at; run.sh closes standard error
    // with libFuzzer's -close_fd_mask=2, which keeps the crash reports.
    Require(std::freopen("/dev/null", "w", stdout) != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckLines(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size > 0)
        RunSolveCommand(data, size);
    return 0;
}
