// numorragenerator solve: runs the game's logic solver over puzzles given as
// 81-character lines and prints the outcome, or with --steps the whole
// solving path, change by change.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "solver/solver.h"
#include "tools/generator/commands.h"

namespace {

// level defaults to 4 so that every technique may be used.
struct SolveOptions {
    std::vector<std::string> files;
    int level = 4;
    bool steps = false;
};

constexpr const char* SolveFooter = R"(Each puzzle is solved in steps: every step applies the simplest technique
that makes progress, among those the level allows, until none can do more.

Input:
  One puzzle a line: 81 characters, row by row from the top-left cell, each a
  digit 1-9 for a clue or "0" or "." for an empty cell. White space around a
  line is ignored; empty lines and lines starting with "#" are skipped. Any
  other line is reported on standard error with its file and line number and
  skipped; the run goes on. Without FILE, or for a FILE of "-", puzzles are
  read from standard input.

Output, one line per puzzle (<puzzle> as read, without the white space):
  <puzzle> solved <id>   every cell solved; <id> is the hardest technique used
  <puzzle> stuck <n>     the solver stopped with <n> cells unsolved
  <puzzle> invalid       two clues with the same digit see each other

Output with --steps, per puzzle:
  one line per step, "<id> <technique>:" followed by the changes the step made
  in the order made: "r<row>c<col>=<digit>" places a digit, "r<row>c<col>-<digit>"
  removes a candidate (rows and columns 1-9 from the top-left); then
  "solved <id> <technique>" (a puzzle given complete: "solved 0 -"),
  "stuck <n>" or "invalid"; then an empty line.

Techniques (id, name, lowest level):
  1 Naked single (1)      2 Hidden single (1)   3 Pointing / box-line (2)
  4 Naked pair (2)        5 Hidden pair (2)     6 Naked triple (3)
  7 Hidden triple (3)     8 X-Wing (3)          9 Swordfish (3)
  10 XY-Wing (4)          11 XYZ-Wing (4)

Exit status: 0, or 1 when a line was bad or a file could not be read.)";

std::string_view Trim(std::string_view text)
{
    // The same white-space set is stripped at both ends. Once a first non-space character is
    // found, find_last_not_of cannot return npos.
    constexpr std::string_view space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A character as it may safely be shown in an error message.
std::string Shown(char c)
{
    // Printable ASCII is shown in quotes; anything else is shown as hex, for example 0x09 for a
    // tab.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f)
        return std::string("'") + c + "'";
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return code;
}

// Reads a puzzle line into givens; returns an empty text or why it is no puzzle.
std::string ParsePuzzle(std::string_view line, uint8_t givens[81])
{
    // The trimmed line must be exactly 81 characters, so anything after the cells is an error
    // here. Columns are reported counting from 1.
    if (line.size() != 81)
        return "expected 81 characters, found " + std::to_string(line.size());
    for (size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        if (c >= '1' && c <= '9')
            givens[i] = uint8_t(c - '0');
        else if (c == '0' || c == '.')
            givens[i] = 0;
        else
            return "unexpected character " + Shown(c) + " at column " + std::to_string(i + 1);
    }
    return {};
}

void AppendCellName(std::string& out, int cell)
{
    // Cells are numbered row by row from 0. For example, cell 40 gives 40/9 = 4 and 40%9 = 4,
    // hence "r5c5".
    out += 'r';
    out += char('1' + cell / 9);
    out += 'c';
    out += char('1' + cell % 9);
}

// Solves the loaded working state step by step, writing each step's changes.
void WriteSteps(int level, std::string& out)
{
    // SolverChangeLog points at this local vector while the loop runs, and each SolveStep records
    // its changes there. Clearing the vector before every step keeps each output line to that
    // step's changes. A step id of 0 ends the loop. The pointer is reset to null before the vector
    // goes out of scope. hardest stays 0 when no step ran.
    std::vector<SolverChange> changes;
    SolverChangeLog = &changes;
    int hardest = 0;
    for (;;) {
        changes.clear();
        const int id = SolveStep(level);
        if (id == 0)
            break;
        if (id > hardest)
            hardest = id;
        out += std::to_string(id);
        out += ' ';
        out += TechniqueName(id);
        out += ':';
        for (const SolverChange& change : changes) {
            out += ' ';
            AppendCellName(out, change.cell);
            out += change.placed ? '=' : '-';
            out += char('0' + change.digit);
        }
        out += '\n';
    }
    SolverChangeLog = nullptr;
    int unsolved = 0;
    // Counts the cells still 0 in the solver's grid to tell solved from stuck.
    for (const uint8_t digit : SolverGrid)
        unsolved += digit == 0;
    if (unsolved == 0)
        out += "solved " + std::to_string(hardest) + ' ' + TechniqueName(hardest) + '\n';
    else
        out += "stuck " + std::to_string(unsolved) + '\n';
}

void SolveOne(std::string_view line, const uint8_t givens[81], const SolveOptions& options, std::string& out)
{
    // InitSolver loads the givens into the solver's shared working state; 0 means the clues clash.
    // Steps mode leaves out the puzzle text and ends each puzzle with an empty line.
    const int loaded = InitSolver(givens);
    if (options.steps) {
        if (loaded)
            WriteSteps(options.level, out);
        else
            out += "invalid\n";
        out += '\n';
        return;
    }
    out += line;
    if (!loaded) {
        out += " invalid\n";
        return;
    }
    int hardest = 0;
    // SolveToEnd returns the number of cells left unsolved and stores the hardest technique it
    // used in hardest.
    const int unsolved = SolveToEnd(options.level, &hardest);
    if (unsolved == 0)
        out += " solved " + std::to_string(hardest) + '\n';
    else
        out += " stuck " + std::to_string(unsolved) + '\n';
}

// Solves every puzzle of one input; returns 0, or 1 when a line was bad.
int SolveStream(std::istream& input, const std::string& name, const SolveOptions& options)
{
    // Line numbers count every physical line, skipped ones included, so error positions match the
    // file. Each puzzle's output is built in out and written with a single fwrite.
    int status = 0;
    std::string raw, out;
    uint8_t givens[81];
    for (long number = 1; std::getline(input, raw); ++number) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string problem = ParsePuzzle(line, givens);
        if (!problem.empty()) {
            std::fflush(stdout); // keep stdout and stderr in step when both go to one place
            std::fprintf(stderr, "numorragenerator solve: %s:%ld: %s\n", name.c_str(), number, problem.c_str());
            status = 1;
            continue;
        }
        out.clear();
        SolveOne(line, givens, options, out);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    if (input.bad()) {
        std::fprintf(stderr, "numorragenerator solve: %s: read error\n", name.c_str());
        status = 1;
    }
    return status;
}

int RunSolve(const SolveOptions& options)
{
    std::ios::sync_with_stdio(false); // standard input is read through std::cin only
    int status = 0;
    // With no files, standard input is read. A "-" among the files reads standard input at that
    // point in the order.
    std::vector<std::string> files = options.files;
    if (files.empty())
        files.push_back("-");
    for (const std::string& file : files) {
        if (file == "-") {
            status |= SolveStream(std::cin, "(standard input)", options);
            continue;
        }
        std::ifstream input;
        struct stat info {};
        if (stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            errno = EISDIR;
        else
            input.open(file, std::ios::binary);
        if (!input.is_open()) {
            std::fflush(stdout);
            std::fprintf(stderr, "numorragenerator solve: cannot open %s: %s\n", file.c_str(), std::strerror(errno));
            status = 1;
            continue;
        }
        status |= SolveStream(input, file, options);
    }
    // Write errors on buffered output show up only at flush, so the final flush and stdout's error
    // flag decide the last status.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "numorragenerator solve: cannot write the output: %s\n", std::strerror(errno));
        status = 1;
    }
    return status;
}

} // namespace

// Registers `solve` with a shared SolveOptions that the returned runner reads after parsing. FILE
// may be given several times or not at all.
CommandRunner AddSolveCommand(CLI::App& app)
{
    auto options = std::make_shared<SolveOptions>();
    CLI::App* command = app.add_subcommand(
        "solve", "Solve puzzles with the game's logic solver and show how far it gets, or step by step how");
    command->add_option("FILE", options->files, "Files of puzzles, one 81-character line each (default: standard input)");
    command->add_option("--level", options->level,
                        "Highest difficulty level whose techniques may be used: 1 Easy, 2 Medium, 3 Hard, "
                        "4 Expert (below 1 acts as 1, above 4 as 4)")
        ->capture_default_str();
    command->add_flag("--steps", options->steps, "Print every step of the solving path instead of one line a puzzle");
    command->footer(SolveFooter);
    return [options] { return RunSolve(*options); };
}
