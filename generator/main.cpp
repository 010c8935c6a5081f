// SPDX-License-Identifier: GPL-3.0-or-later
// numorragenerator: reads its command line and runs the command chosen. All
// of it, the parser's own set-up included, runs inside one handler, so that
// a run that finds no memory at any step says so and ends with status 1, its
// own files gone, never by an abort.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/board_tables.h"
#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "generator/command_options.h"
#include "generator/help_format.h"
#include "generator/output_check.h"
#include "generator/tool_messages.h"
#include "puzzle_file/program_folders.h"
#include "puzzle_file/puzzle_lookup.h"
#include "safe_files/file_paths.h"
#include "safe_files/interrupt_cleanup.h"

namespace {

// Exit statuses of every command.
constexpr int StatusWrongUsage = 2;

// What a run out of memory says, translated while memory was there: saying
// it then allocates nothing.
const char* outOfMemory = N_("not enough memory for this work; nothing more was written");

// The parser and, for each of its commands, what runs it.
struct CommandLine {
    struct Entry {
        CLI::App* command;
        CommandRunner run;
    };
    std::unique_ptr<CLI::App> app;
    std::vector<Entry> entries; // generate first: what runs without a command
};

size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A word where a command belongs that names none: says which was meant. The
// word is shown as typed, its control characters by their codes.
int UnknownCommand(const CLI::App& app, const std::string& word)
{
    std::string closest;
    std::vector<std::string> names;
    size_t best = 3; // farther than two edits is no likely slip
    for (const CLI::App* command : app.get_subcommands({})) {
        const std::string& name = command->get_name();
        names.push_back(name);
        const size_t distance = name.rfind(word, 0) == 0 ? 0 : EditDistance(word, name);
        if (distance < best) {
            best = distance;
            closest = name;
        }
    }
    const std::string shown = ShownText(word);
    if (!closest.empty())
        std::fprintf(stderr, _("%s: '%s' is not a command; did you mean '%s'?\n"), ToolName, shown.c_str(),
                     closest.c_str());
    else
        std::fprintf(stderr, _("%s: '%s' is not a command (the commands are %s)\n"), ToolName, shown.c_str(),
                     JoinedList(names).c_str());
    std::fprintf(stderr, _("Run '%s --help' for more information.\n"), ToolName);
    return StatusWrongUsage;
}

// What ends a run that met no memory, or an error no command expected: its
// own files go and it says so, allocating nothing for the out-of-memory
// case. The status of the failed run, 1.
int EndOnError(const std::exception_ptr& error)
{
    RemoveOwnFilesFromSignal(); // anything its owner could not take back
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return Fail(outOfMemory);
    } catch (const std::exception& unexpected) {
        try {
            return Fail(FormatString(_("unexpected error: %s; nothing more was written"), unexpected.what()));
        } catch (...) {
            return Fail(unexpected.what());
        }
    } catch (...) {
    }
    return Fail(_("unexpected error; nothing more was written"));
}

// An exception that met a noexcept function: the same end as one caught,
// never an abort.
[[noreturn]] void EndOnUnexpectedError()
{
    const std::exception_ptr error = std::current_exception();
    _exit(error ? EndOnError(error) : Fail(_("unexpected error; nothing more was written")));
}

// A standard stream the caller closed ("<&-", ">&-") is held by /dev/null
// opened the other way round: no file of the run takes its number (a level
// file's temporary as descriptor 1 would receive the report, a folder as
// descriptor 0 would be read as the list "-"), and reading or writing it
// still fails as on a closed stream, with EBADF.
void HoldClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int held = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
            if (held >= 0 && held != fd) { // taken by a lower one, closed too
                dup2(held, fd);
                close(held);
            }
        }
}

// Messages in the reader's language; numbers written as in "C", so that
// scripts read them alike everywhere.
void UseReadersLanguage()
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    UseTranslations(RunningProgramDirectory(), false);
    outOfMemory = _(outOfMemory);
    // What the file library notes as it goes, said as the tool's notes.
    ListenToFileNotes(SayFileNote);
}

// CLI11's own words in the help, in the reader's language.
void TranslateHelpWords(CLI::App& app)
{
    // Wrapped to the reader's terminal; the commands take it from here.
    app.formatter(std::make_shared<WrappingFormatter>(HelpWidth()));
    const std::shared_ptr<CLI::FormatterBase> formatter = app.get_formatter();
    // TRANSLATORS: words of the --help pages' usage line: "Usage:
    // numorragenerator [OPTIONS] [SUBCOMMAND]", and the mark of an option
    // that must be given. (The usage line's heading and the lists' headings
    // are whole texts of the help's own.)
    formatter->label("OPTIONS", _("OPTIONS"));
    formatter->label("SUBCOMMAND", _("SUBCOMMAND"));
    formatter->label("REQUIRED", _("REQUIRED"));
    formatter->label("Excludes", _("Excludes"));
    // The lists' groups by their English names, which the help shows as
    // headings in the reader's language.
    app.option_defaults()->group(OptionsGroup);
    // Made again in the group's new name; the commands take it from here.
    app.set_help_flag("-h,--help", _("Print this help message and exit"));
}

// The parser with every command's options and help.
void BuildCommandLine(CommandLine& line)
{
    line.app = std::make_unique<CLI::App>(
        FormatString(_("%s: makes the four puzzle files of the Numorra game, checks and imports puzzle files, shows "
                       "how the game's solver solves a puzzle, and prints puzzles as PDF booklets."),
                     ToolName),
        ToolName);
    CLI::App& app = *line.app;
    TranslateHelpWords(app);
    app.require_subcommand(0, 1);
    // The version of the game it comes with, as the game's About shows it.
    app.set_version_flag("--version", std::string(ToolName) + " (" + GameTitle + " " + GameVersion + ")",
                         _("Print the version and exit"));
    for (CommandRunner (*adder)(CLI::App&) :
         {AddGenerateCommand, AddSolveCommand, AddInspectCommand, AddImportCommand, AddPrintCommand}) {
        const size_t before = app.get_subcommands({}).size();
        CommandRunner run = adder(app);
        const auto commands = app.get_subcommands({});
        CLI::App* command = commands.size() > before ? commands.back() : nullptr;
        if (command) {
            command->group(SubcommandsGroup);
            // A command takes its help flag before the group name its
            // options have here: the flag would stand under a heading of
            // its own, untranslated.
            command->get_help_ptr()->group(OptionsGroup);
        }
        line.entries.push_back({command, std::move(run)});
    }
    app.footer(app.get_footer() + "\n" +
               _("Exit status of every command: 0 success, 1 problems found or the work failed, 2 wrong usage."));
}

// Reads the arguments into the parser. An exit status when the run ends
// here: --help and --version shown, or a usage error said.
std::optional<int> ReadCommandLine(CommandLine& line, int argc, char** argv)
{
    CLI::App& app = *line.app;
    // Without a command the options are generate's: "numorragenerator --count 10".
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0].size() > 1 && args[0][0] == '-' && args[0] != "-h" && args[0] != "--help" &&
        args[0] != "--version")
        args.insert(args.begin(), "generate");
    else if (!args.empty() && args[0][0] != '-') {
        bool known = false;
        for (const CLI::App* command : app.get_subcommands({}))
            known = known || command->check_name(args[0]);
        if (!known)
            return UnknownCommand(app, args[0]);
    }
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) { // --help, --version
            app.exit(error);
            return FinishOutput(0);
        }
        const std::string command =
            ToolName + (app.get_subcommands().empty() ? "" : " " + app.get_subcommands()[0]->get_name());
        // Typed words may hold control characters: shown by their codes.
        std::fprintf(stderr, gettext("%s: %s\n"), ToolName,
                     ShownText(UsageProblem(error, app.remaining(true)), false).c_str());
        std::fprintf(stderr, _("Run '%s --help' for more information.\n"), command.c_str());
        return StatusWrongUsage;
    }
    return std::nullopt;
}

// Runs the command the line chose (generate when none) and checks that its
// report reached standard output.
int RunChosenCommand(const CommandLine& line)
{
    // A closed output (a reader such as 'head' gone) is a write error that
    // the command reports and cleans up after, never a death by SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    BuildBoardTables();
    for (const CommandLine::Entry& entry : line.entries)
        if (entry.command && entry.command->parsed())
            return FinishOutput(entry.run());
    return FinishOutput(line.entries.front().run());
}

} // namespace

int main(int argc, char** argv)
{
    HoldClosedStandardStreams();
    std::set_terminate(EndOnUnexpectedError);
    // An exception reaches here after the command's own clean-up: the
    // temporary files and the lock are gone as the stack unwound.
    try {
        UseReadersLanguage();
        CommandLine line;
        BuildCommandLine(line);
        if (const std::optional<int> ended = ReadCommandLine(line, argc, argv))
            return *ended;
        return RunChosenCommand(line);
    } catch (...) {
        return EndOnError(std::current_exception());
    }
}
