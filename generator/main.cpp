// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "core/board_tables.h"
#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "generator/command_options.h"
#include "generator/help_format.h"
#include "generator/output_check.h"
#include "puzzle_file/program_folders.h"
#include "puzzle_file/puzzle_lookup.h"
#include "safe_files/interrupt_cleanup.h"
#include "generator/tool_messages.h"

namespace {


// Exit statuses of every command.
constexpr int StatusWrongUsage = 2;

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

// A word where a command belongs that names none: says which was meant.
int UnknownCommand(const CLI::App& app, const std::string& word)
{
    std::string names, closest;
    size_t best = 3; // farther than two edits is no likely slip
    for (const CLI::App* command : app.get_subcommands({})) {
        const std::string& name = command->get_name();
        names += (names.empty() ? "" : ", ") + name;
        const size_t distance = name.rfind(word, 0) == 0 ? 0 : EditDistance(word, name);
        if (distance < best) {
            best = distance;
            closest = name;
        }
    }
    if (!closest.empty())
        std::fprintf(stderr, _("%s: '%s' is not a command; did you mean '%s'?\n"), ToolName, word.c_str(),
                     closest.c_str());
    else
        std::fprintf(stderr, _("%s: '%s' is not a command (the commands are %s)\n"), ToolName, word.c_str(),
                     names.c_str());
    std::fprintf(stderr, _("Run '%s --help' for more information.\n"), ToolName);
    return StatusWrongUsage;
}

// What no command expected and nothing caught (an exception that met a
// noexcept function): the run's own files go, and it ends as a failure, not
// an abort.
[[noreturn]] void EndOnUnexpectedError()
{
    RemoveOwnFilesFromSignal();
    std::string what;
    bool told = false;
    try {
        if (const std::exception_ptr error = std::current_exception())
            std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        Say(_("not enough memory for this work; nothing more was written"));
        _exit(1);
    } catch (const std::exception& error) {
        what = error.what();
        told = true;
    } catch (...) {
    }
    Say(told ? FormatString(_("unexpected error: %s; nothing more was written"), what.c_str())
             : std::string(_("unexpected error; nothing more was written")));
    _exit(1);
}

// CLI11's own words in the help, in the reader's language.
void TranslateHelpWords(CLI::App& app)
{
    // Wrapped to the reader's terminal; the commands take it from here.
    app.formatter(std::make_shared<WrappingFormatter>(HelpWidth()));
    const std::shared_ptr<CLI::FormatterBase> formatter = app.get_formatter();
    // TRANSLATORS: words of the --help pages: "Usage: numorragenerator
    // [OPTIONS] [SUBCOMMAND]", the headings of the lists, and the mark of an
    // option that must be given.
    formatter->label("Usage", _("Usage"));
    formatter->label("OPTIONS", _("OPTIONS"));
    formatter->label("SUBCOMMAND", _("SUBCOMMAND"));
    formatter->label("Positionals", _("Positionals"));
    formatter->label("REQUIRED", _("REQUIRED"));
    formatter->label("Excludes", _("Excludes"));
    app.option_defaults()->group(_("Options"));
    // Made again in the group's new name; the commands take it from here.
    app.set_help_flag("-h,--help", _("Print this help message and exit"));
}

} // namespace

int main(int argc, char** argv)
{
    // Messages in the reader's language; numbers written as in "C", so that
    // scripts read them alike everywhere.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    UseTranslations(RunningProgramDirectory(), false);
    ListenToFileNotes(SayFileNote);
    CLI::App app{FormatString(_("%s: makes the four puzzle files of the Numorra game, checks and imports puzzle "
                                "files, shows how the game's solver solves a puzzle, and prints puzzles as PDF "
                                "booklets."),
                              ToolName),
                 ToolName};
    TranslateHelpWords(app);
    app.require_subcommand(0, 1);
    // The version of the game it comes with, as the game's About shows it.
    app.set_version_flag("--version", std::string(ToolName) + " (" + GameTitle + " " + GameVersion + ")",
                         _("Print the version and exit"));
    struct Entry {
        CLI::App* command;
        CommandRunner run;
    };
    std::vector<Entry> entries;
    auto add = [&](CommandRunner (*adder)(CLI::App&)) {
        const size_t before = app.get_subcommands({}).size();
        CommandRunner run = adder(app);
        auto commands = app.get_subcommands({});
        if (commands.size() > before) {
            commands.back()->group(_("Subcommands"));
            // A command takes its help flag before the group name its
            // options have here: the flag would stand under a heading of
            // its own, untranslated.
            commands.back()->get_help_ptr()->group(_("Options"));
        }
        entries.push_back({commands.size() > before ? commands.back() : nullptr, std::move(run)});
    };
    add(AddGenerateCommand);
    add(AddSolveCommand);
    add(AddInspectCommand);
    add(AddImportCommand);
    add(AddPrintCommand);
    app.footer(app.get_footer() + "\n" +
               _("Exit status of every command: 0 success, 1 problems found or the work failed, 2 wrong usage."));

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
        std::fprintf(stderr, "%s: %s\n", ToolName, UsageProblem(error, app.remaining(true)).c_str());
        std::fprintf(stderr, _("Run '%s --help' for more information.\n"), command.c_str());
        return StatusWrongUsage;
    }

    // A closed output (a reader such as 'head' gone) is a write error that
    // the command reports and cleans up after, never a death by SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    std::set_terminate(EndOnUnexpectedError);
    // An exception reaches here after the command's own clean-up: the
    // temporary files and the lock are gone as the stack unwound.
    try {
        BuildBoardTables();
        for (const auto& entry : entries)
            if (entry.command && entry.command->parsed())
                return FinishOutput(entry.run());
        return FinishOutput(entries.front().run()); // no subcommand: generate with its defaults
    } catch (const std::bad_alloc&) {
        RemoveOwnFilesFromSignal(); // anything its owner could not take back
        return Fail(_("not enough memory for this work; nothing more was written"));
    } catch (const std::exception& error) {
        RemoveOwnFilesFromSignal();
        return Fail(FormatString(_("unexpected error: %s; nothing more was written"), error.what()));
    } catch (...) {
        RemoveOwnFilesFromSignal();
        return Fail(_("unexpected error; nothing more was written"));
    }
}
