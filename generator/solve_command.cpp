// SPDX-License-Identifier: GPL-3.0-or-later
// numorragenerator solve: runs the game's logic solver over puzzles given as
// 81-character lines and prints the outcome, or with --steps the whole
// solving path, change by change.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/text.h"
#include "core/translation.h"
#include "generator/tool_messages.h"
#include "solver/solver.h"
#include "generator/commands.h"
#include "generator/list_file.h"
#include "generator/line_reader.h"
#include "generator/output_check.h"
#include "generator/puzzle_lines.h"

namespace {

// Its messages name the command: "numorragenerator solve: ...".
constexpr const char* Command = "solve";

} // namespace

namespace {

// Drops the blanks at both ends: "  12 \n" becomes "12", and text that is all blanks becomes an
// empty view, so the caller treats it as a blank line.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Writes a cell index from 0 to 80 as its row and column counted from 1. For example, cell 40
// gives 40/9 = 4 and 40%9 = 4, which is "r5c5".
void AppendCellName(std::string& out, int cell)
{
    out += 'r';
    out += char('1' + cell / 9);
    out += 'c';
    out += char('1' + cell % 9);
}

// Solves the loaded working state step by step, writing each step's changes.
void WriteSteps(int level, std::string& out)
{
    std::vector<SolverChange> changes;
    // The solver records each step's changes into this local vector. The pointer is set back to
    // null once the loop ends, before the vector goes away.
    SolverChangeLog = &changes;
    int hardest = 0;
    for (;;) {
        changes.clear();
        // A 0 means no technique applies any more. Any other value is the technique used, and the
        // largest such value becomes the grade. A line reads like "3 Name: r1c2=5 r4c4-7": '='
        // places a digit and '-' rules one out.
        const int id = SolveStep(level);
        if (id == 0)
            break;
        if (id > hardest)
            hardest = id;
        out += std::to_string(id);
        out += ' ';
        out += ShownTechniqueName(id);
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
    // The cells still empty once no step applies decide between "solved" and "stuck".
    for (const uint8_t digit : SolverGrid)
        unsolved += digit == 0;
    if (unsolved == 0)
        out += "solved " + std::to_string(hardest) + ' ' + ShownTechniqueName(hardest) + '\n';
    else
        out += "stuck " + std::to_string(unsolved) + '\n';
}

void SolveOne(std::string_view line, const uint8_t givens[81], const SolveOptions& options, std::string& out)
{
    // A 0 here means the givens could not be loaded, and each mode then reports "invalid". In
    // --steps mode every puzzle's output ends with an empty line.
    const int loaded = InitSolver(givens);
    if (options.steps) {
        if (loaded)
            WriteSteps(options.level, out);
        else
            out += "invalid\n";
        out += '\n';
        return;
    }
    if (options.printSolution) {
        // The grid as far as the solver got, empty cells written the way the
        // puzzle wrote them; a puzzle whose clues clash stays as it was read.
        const char empty = line.find('0') != std::string_view::npos ? '0' : '.';
        if (loaded) {
            int hardest = 0;
            SolveToEnd(options.level, &hardest);
        }
        for (int cell = 0; cell < 81; ++cell) {
            const uint8_t digit = loaded ? SolverGrid[cell] : givens[cell];
            out += digit ? char('0' + digit) : empty;
        }
        out += '\n';
        return;
    }
    out += line;
    if (!loaded) {
        out += " invalid\n";
        return;
    }
    int hardest = 0;
    // Returns the number of cells left empty and sets hardest to the hardest technique it used.
    const int unsolved = SolveToEnd(options.level, &hardest);
    if (unsolved == 0)
        out += " solved " + std::to_string(hardest) + '\n';
    else
        out += " stuck " + std::to_string(unsolved) + '\n';
}

// Solves every puzzle of one input; returns 0, or 1 when a line was bad.
int SolveStream(int fd, const std::string& name, const SolveOptions& options)
{
    // A bad line sets the status to 1 through report but the loop goes on, so the lines after it
    // are still solved.
    int status = 0;
    std::string out;
    uint8_t givens[81];
    LineReader reader(fd);
    auto report = [&](const std::string& problem) {
        status = Fail(FormatString("%s:%ld: %s", name.c_str(), reader.Number(), problem.c_str()), Command);
    };
    for (;;) {
        std::string_view raw;
        const LineReader::Result result = reader.Next(raw);
        if (result == LineReader::Result::End)
            break;
        if (result == LineReader::Result::Error) {
            return Fail(FormatString(_("%s: read error: %s"), name.c_str(), std::strerror(reader.Error())), Command);
        }
        if (result == LineReader::Result::Binary) {
            report(_("binary data, not text: no list of puzzles; the rest is not read"));
            return 1;
        }
        const std::string_view line = Trim(raw);
        // Blank and comment lines are skipped before the length check, so an overlong comment is
        // no error.
        if (line.empty() || line.front() == '#')
            continue; // a comment, however long
        if (result == LineReader::Result::TooLong) {
            report(FormatString(ngettext("longer than %zu byte", "longer than %zu bytes", LineReader::MaxLineBytes),
                                LineReader::MaxLineBytes));
            continue;
        }
        const std::string problem = ParseSolveLine(line, givens);
        if (!problem.empty()) {
            report(problem);
            continue;
        }
        // The output is built per puzzle and written at once, so results appear as they are
        // solved. A failed write ends the run early.
        out.clear();
        SolveOne(line, givens, options, out);
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (OutputFailed())
            return 1; // the end of the run says why
    }
    return status;
}

} // namespace

int RunSolve(const SolveOptions& options)
{
    int status = 0;
    // With no files named, standard input is read, as if "-" had been given.
    std::vector<std::string> files = options.files;
    if (files.empty())
        files.push_back("-");
    for (const std::string& file : files) {
        if (file == "-") {
            status |= SolveStream(STDIN_FILENO, _("(standard input)"), options);
            continue;
        }
        std::string problem;
        const int fd = OpenList(file, problem);
        if (fd < 0) {
            // A file that cannot be opened is reported and the next file is still tried.
            status = Fail(FormatString(_("cannot open %s: %s"), file.c_str(), problem.c_str()), Command);
            continue;
        }
        status |= SolveStream(fd, file, options);
        close(fd);
        // Once standard output has failed, the remaining files are not read.
        if (OutputFailed())
            break;
    }
    return status;
}

