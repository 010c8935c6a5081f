// `import LIST`: brings puzzles from elsewhere into the level files. A list
// holds one puzzle a line, 81 cells row by row: 1-9 a clue, 0 or . an empty
// cell; anything after the first blank is ignored, and blank lines and lines
// starting with # are skipped. Each puzzle must have exactly one solution and
// be solvable by the game's techniques; it goes into the file of its level.
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include "solver/solver.h"
#include "tools/generator/commands.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

// list may be "-" for standard input. dir holds the four level files, which are all read and then
// rewritten only where puzzles were added.
struct ImportOptions {
    std::string list;
    std::string dir = ".";
};

// The reason a line cannot be a puzzle, or an empty text with its givens.
std::string ParsePuzzleLine(const std::string& line, uint8_t givens[81])
{
    // The cells end at the first space, tab or carriage return. When there is none, find_first_of
    // gives npos and substr keeps the whole line. For example, 81 cells followed by a tab and a
    // rating keep just the 81 cells.
    const size_t end = line.find_first_of(" \t\r");
    const std::string cells = line.substr(0, end);
    if (cells.size() != 81)
        return "expected 81 cells (1-9 a clue, 0 or . empty), found " + std::to_string(cells.size()) + " characters";
    // Stops at the first bad cell, leaving givens partly filled; callers ignore it once a reason
    // is returned. Non-printable bytes are reported by value so the message stays readable.
    for (int cell = 0; cell < 81; ++cell) {
        const char c = cells[size_t(cell)];
        if (c >= '1' && c <= '9')
            givens[cell] = uint8_t(c - '0');
        else if (c == '0' || c == '.')
            givens[cell] = 0;
        else if (std::isprint(static_cast<unsigned char>(c)))
            return std::string("unexpected character '") + c + "' at cell " + std::to_string(cell + 1);
        else
            return "unexpected byte " + std::to_string(static_cast<unsigned char>(c)) + " at cell " +
                   std::to_string(cell + 1);
    }
    return {};
}

// True when two clues of the same digit share a row, column or box.
bool CluesClash(const uint8_t givens[81])
{
    // Compares each pair of cells once (b after a), 3240 pairs in all. a/27 is the band of three
    // rows and a%9/3 the stack of three columns. For example, cell 0 (r1c1) and cell 20 (r3c3) are
    // both in band 0 and stack 0, so they share a box.
    for (int a = 0; a < 81; ++a)
        for (int b = a + 1; b < 81; ++b)
            if (givens[a] && givens[a] == givens[b] &&
                (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3)))
                return true;
    return false;
}

// Grades one puzzle; the reason for a refusal, or an empty text.
std::string MakeRecord(const uint8_t givens[81], PuzzleRecord& record)
{
    // Checks run cheapest first: clashing clues, then the number of solutions, then the ladder.
    // Passing 2 to CountSolutions is enough to tell none, one and several apart.
    if (CluesClash(givens))
        return "two clues of the same digit share a row, column or box";
    uint8_t solution[81];
    const int solutions = CountSolutions(givens, 2, solution);
    if (solutions == 0)
        return "no solution";
    if (solutions > 1)
        return "more than one solution";
    uint8_t solved[81];
    // A negative grade means the ladder could not finish, and 0 means there was no empty cell. Any
    // other value is the hardest technique id, which TechniqueLevel later turns into the target
    // file.
    const int grade = GradeWithLadder(givens, solved);
    if (grade < 0)
        return "the game's techniques cannot solve it";
    if (grade == 0)
        return "no empty cell";
    if (std::memcmp(solved, solution, 81) != 0)
        return "the game's techniques reach another grid than the solution"; // a fault of the solver
    // The record is filled only after every check has passed.
    std::memcpy(record.Givens, givens, 81);
    std::memcpy(record.Solution, solution, 81);
    int clues = 0;
    for (int cell = 0; cell < 81; ++cell)
        clues += givens[cell] != 0;
    record.GivenCount = uint8_t(clues);
    record.HardestTechnique = uint8_t(grade);
    return {};
}

// Opens the list and loads all four level files before reading a single line. Each line is then
// rejected, skipped as a duplicate, or appended to its level's records. Only levels that gained
// puzzles are rewritten. Rejected lines give status 1; read and write errors give status 2.
int RunImport(const ImportOptions& options)
{
    InstallInterruptCleanup();
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.list != "-") {
        // A directory opens as a stream and fails only at the first read.
        struct stat info {};
        // Setting errno while leaving file unopened makes the message below report the path as a
        // directory.
        if (stat(options.list.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            errno = EISDIR;
        else
            file.open(options.list);
        if (!file.is_open()) {
            std::fprintf(stderr, "numorragenerator: cannot read %s: %s\n", options.list.c_str(), std::strerror(errno));
            return 2;
        }
        in = &file;
    }

    // The four files as they are; none is rewritten if any cannot be read.
    std::vector<PuzzleRecord> records[LevelCount + 1];
    // A duplicate is reported against its first occurrence, whether that is a level file or an
    // earlier line of the same list.
    std::unordered_map<std::string, std::string> known; // givens -> where they are
    for (int level = 1; level <= LevelCount; ++level) {
        const std::string path = JoinPath(options.dir, LevelFileName(level));
        LoadedPuzzleFile loaded = LoadPuzzleFileForUpdate(path, level);
        if (!loaded.error.empty()) {
            std::fprintf(stderr, "numorragenerator: %s\nNothing was imported.\n", loaded.error.c_str());
            return 2;
        }
        records[level] = std::move(loaded.records);
        for (const PuzzleRecord& record : records[level])
            known.emplace(GivensKey(record.Givens), LevelFileName(level));
    }

    int added[LevelCount + 1] = {};
    int rejected = 0, duplicates = 0;
    std::string line;
    for (int lineNumber = 1; std::getline(*in, line); ++lineNumber) {
        // Leading blanks are skipped before the # test and the parse, so an indented puzzle still
        // parses.
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        uint8_t givens[81];
        PuzzleRecord record{};
        std::string reason = ParsePuzzleLine(line.substr(start), givens);
        if (reason.empty())
            reason = MakeRecord(givens, record);
        if (!reason.empty()) {
            std::printf("line %d: rejected: %s\n", lineNumber, reason.c_str());
            ++rejected;
            continue;
        }
        // emplace both tests for and registers the puzzle. A fresh puzzle is recorded under its
        // line, so a later copy in the list names this line.
        const auto [where, fresh] = known.emplace(GivensKey(givens), "line " + std::to_string(lineNumber));
        if (!fresh) {
            std::printf("line %d: skipped: already in %s\n", lineNumber, where->second.c_str());
            ++duplicates;
            continue;
        }
        // MakeRecord has already rejected grades of 0 or below, so the grade alone picks the file.
        const int level = TechniqueLevel(record.HardestTechnique);
        records[level].push_back(record);
        ++added[level];
    }
    // bad() tells a read failure apart from the normal end of input. Nothing has been written yet,
    // so returning here leaves every file as it was.
    if (in->bad()) {
        std::fprintf(stderr, "numorragenerator: cannot read %s: %s\nNothing was imported.\n", options.list.c_str(),
                     std::strerror(errno));
        return 2;
    }

    // Rejected lines do not stop the import; errors below raise the status to 2.
    int status = rejected ? 1 : 0;
    int total = 0;
    std::string summary;
    for (int level = 1; level <= LevelCount; ++level) {
        if (added[level] == 0)
            continue;
        const std::string path = JoinPath(options.dir, LevelFileName(level));
        // Keeps records times PuzzleRecordSize within INT32_MAX. A level over the limit is skipped
        // while the other levels are still written.
        if (records[level].size() > size_t(INT32_MAX / PuzzleRecordSize)) {
            std::fprintf(stderr, "numorragenerator: %s would grow too large; its puzzles were not added\n", path.c_str());
            status = 2;
            continue;
        }
        const std::string error = WriteFileAtomically(path, EncodePuzzleFile(level, records[level]));
        if (!error.empty()) {
            std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
            status = 2;
            continue;
        }
        // Counts only levels whose file was actually written, so puzzles of a level that failed to
        // write are not in the total.
        total += added[level];
        summary += std::string(summary.empty() ? "" : ", ") + LevelDisplayName(level) + " " +
                   std::to_string(added[level]);
    }
    std::printf("Imported %d puzzle(s)%s%s; %d already present, %d rejected.\n", total, summary.empty() ? "" : ": ",
                summary.c_str(), duplicates, rejected);
    return status;
}

} // namespace

// Registers `import` with a shared ImportOptions that the returned runner reads after parsing. The
// list argument is required.
CommandRunner AddImportCommand(CLI::App& app)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand("import", "Add puzzles from a list to the puzzle files");
    command->add_option("list", options->list, "File of puzzles, one a line (- for standard input)")
        ->required()
        ->type_name("LIST");
    command->add_option("--dir", options->dir, "Directory of the puzzle files")->capture_default_str();
    command->footer("Each line: 81 cells row by row, 1-9 a clue, 0 or . an empty cell. Puzzles with exactly one "
                    "solution that the game's techniques solve are graded and added to the file of their level; "
                    "puzzles already present are skipped.\nExit status: 0 all added or present, 1 some lines "
                    "rejected (the others were added), 2 an error. Each file is either rewritten whole or left as "
                    "it was.");
    return [options] { return RunImport(*options); };
}
