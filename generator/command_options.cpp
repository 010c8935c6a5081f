// SPDX-License-Identifier: GPL-3.0-or-later
// numorragenerator's command line, read by CLI11: each command's options,
// their checks and the help. It is the one file of the commands that
// includes the parser, which is large to compile; the commands take their
// options as structs (commands.h).
#include "generator/command_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/booklet.h"
#include "core/text.h"
#include "core/translation.h"
#include "generator/commands.h"
#include "generator/help_format.h"
#include "generator/help_texts.h"
#include "generator/level_option.h"
#include "generator/tool_messages.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/levels.h"
#include "puzzle_file/puzzle_lookup.h"
#include "puzzlemaker/puzzlemaker.h"
#include "solver/solver.h"

// Checks of numeric option values that say plainly what is wrong, before the
// parser converts them, and of level names.
namespace {

bool AllDigits(const std::string& text, size_t from)
{
    if (text.size() <= from)
        return false;
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A whole number, possibly negative: "'abc' is not a number".
CLI::Validator WholeNumber()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (AllDigits(text, text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0))
                return {};
            return FormatString(_("'%s' is not a number"), text.c_str());
        },
        "", "number");
}

// A seed: a whole number 0 to 2^64 - 1, never wrapped or clamped.
CLI::Validator SeedNumber()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            if (!AllDigits(text, 0)) {
                return FormatString(_("'%s' is not a number from 0 to %s"), text.c_str(),
                                    std::to_string(UINT64_MAX).c_str());
            }
            const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            if (result.ec != std::errc() || result.ptr != text.data() + text.size())
                return FormatString(_("'%s' is out of range: a seed is a number from 0 to %s"), text.c_str(),
                                    std::to_string(UINT64_MAX).c_str());
            return {};
        },
        "", "seed");
}

// A number as WholeNumber let it through, with its sign; false when it does
// not fit a long long.
bool ReadWholeNumber(const std::string& text, long long& value)
{
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A whole number from low to high. CLI11's range check says the same in
// English only.
CLI::Validator NumberFrom(int low, int high)
{
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            long long value = 0;
            if (ReadWholeNumber(text, value) && value >= low && value <= high)
                return {};
            // TRANSLATORS: a number given to an option that it does not take.
            return FormatString(_("Value %s not in range %d to %d"), text.c_str(), low, high);
        },
        // TRANSLATORS: how the help marks an option that takes a whole number
        // in a range ("--count INT:INT in [1 - 100000]"); INT as translated alone.
        FormatString(_("INT in [%d - %d]"), low, high));
}

// One of a few whole numbers ("{1,2,4,6}").
CLI::Validator NumberAmong(const std::vector<int>& allowed)
{
    std::string list;
    for (const int number : allowed)
        list += (list.empty() ? "" : ",") + std::to_string(number);
    return CLI::Validator(
        [allowed, list](std::string& text) -> std::string {
            long long value = 0;
            if (ReadWholeNumber(text, value) && std::find(allowed.begin(), allowed.end(), value) != allowed.end())
                return {};
            // TRANSLATORS: a value an option does not take, and the ones it takes: "7 not in {1,2,4,6}".
            return FormatString(_("%s not in {%s}"), text.c_str(), list.c_str());
        },
        "{" + list + "}");
}

// One of a few names, in any case; the value becomes the name as listed.
CLI::Validator NameAmong(const std::vector<std::string>& allowed)
{
    std::string list;
    for (const std::string& name : allowed)
        list += (list.empty() ? "" : ",") + name;
    return CLI::Validator(
        [allowed, list](std::string& text) -> std::string {
            std::string lower = text;
            for (char& c : lower)
                c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            for (const std::string& name : allowed)
                if (lower == name) {
                    text = name;
                    return {};
                }
            return FormatString(_("%s not in {%s}"), text.c_str(), list.c_str());
        },
        "{" + list + "}");
}

// The names of the kinds of value in the parser's complaints, CLI11's words in
// the reader's language. TRANSLATORS: the kinds of value as the parser names
// them in a complaint ("INT", "TEXT"), in capitals.
const char* TypeInt() { return _("INT"); }
const char* TypeText() { return _("TEXT"); }

// The largest --count and --jobs.
constexpr int MaxCount = 100000;
constexpr int MaxJobs = 1024;

// The names of the values given without an option, as the usage lines, the
// lists of arguments and the messages show them, in the reader's language;
// a missing one is told in words of its own.
// TRANSLATORS: the names of a command's arguments, in capitals, as the
// usage lines show them ("inspect [OPTIONS] FILE...").
const char* FileArgument() { return _("FILE"); }
const char* ListArgument() { return _("LIST"); }
const char* DirArgument() { return _("DIR"); }

// The help of solve: its input, its outputs in tables and the techniques
// it knows, from the solver's own list.
std::string SolveFooter()
{
    // TRANSLATORS: the help of solve. The words of its output ("solved",
    // "stuck", "invalid"), the marks in quotes and the technique ids stay as
    // they are.
    std::string text = _("Each puzzle is solved in steps: every step applies the simplest technique that makes "
                         "progress, among those the level allows, until none can do more.");
    text += "\n\n";
    text += _("Input:");
    text += "\n  ";
    // TRANSLATORS: %1$s is the name of solve's argument, as the usage line shows it ("FILE").
    text += FormatString(_("One puzzle a line: 81 characters, row by row from the top-left cell, each a digit 1-9 for "
                           "a clue or \"0\" or \".\" for an empty cell. White space around a line is ignored; empty "
                           "lines and lines starting with \"#\" are skipped. Any other line is reported on standard "
                           "error with its file and line number and skipped; the run goes on. Without %1$s, or for a "
                           "%1$s of \"-\", puzzles are read from standard input."),
                         FileArgument());
    text += "\n\n";
    text += _("Output, one line per puzzle (<puzzle> as read, without the white space):");
    // A table: each outcome as printed, and what it means.
    const char* outcomes[][2] = {
        {N_("<puzzle> solved <id>"), N_("every cell solved; <id> is the hardest technique used")},
        {N_("<puzzle> stuck <n>"), N_("the solver stopped with <n> cells unsolved")},
        {N_("<puzzle> invalid"), N_("two clues with the same digit see each other")},
    };
    for (const auto& [outcome, meaning] : outcomes)
        text += std::string("\n  ") + _(outcome) + TableCell + _(meaning);
    text += "\n\n";
    text += _("Output with --print-solution, one line per puzzle:");
    text += "\n  ";
    text += _("the grid as the solver leaves it, 81 characters row by row; a cell it could not solve is written as the "
              "puzzle wrote its empty cells (\"0\" or \".\"), and a puzzle whose clues clash is written as read.");
    text += "\n\n";
    text += _("Output with --steps, per puzzle:");
    text += "\n  ";
    text += _("one line per step, \"<id> <technique>:\" followed by the changes the step made in the order made: "
              "\"r<row>c<col>=<digit>\" places a digit, \"r<row>c<col>-<digit>\" removes a candidate (rows and "
              "columns 1-9 from the top-left); then \"solved <id> <technique>\" (a puzzle given complete: "
              "\"solved 0 -\"), \"stuck <n>\" or \"invalid\"; then an empty line.");
    text += "\n\n";
    text += _("Techniques (id, name, lowest level):");
    // A grid, as many to a row as the terminal has room for.
    text += "\n  ";
    for (int id = 1; id <= TechniqueCount; ++id)
        text += (id > 1 ? std::string(1, GridItem) : std::string()) +
                FormatString("%d %s (%d)", id, ShownTechniqueName(id), TechniqueLevel(id));
    text += "\n\n";
    text += _("Exit status: 0 success; 1 a line was bad, a file could not be read or the output could not be written; "
              "2 wrong usage.");
    return text;
}

// --seed, read in decimal as SeedNumber checked it (never as octal or hex,
// which CLI11's own reading of a number would allow: 010 is ten).
template <typename Options>
void AddSeedOption(CLI::App* command, const std::shared_ptr<Options>& options, const std::string& help)
{
    command
        ->add_option_function<std::string>(
            "--seed",
            [options](const std::string& text) {
                std::from_chars(text.data(), text.data() + text.size(), options->seed);
                options->seeded = true;
            },
            help)
        ->option_text("S")
        ->check(SeedNumber());
}

// A puzzle number as typed: a whole number that fits 64 bits, never clamped;
// whether the file holds it is for the command to say.
CLI::Validator PuzzleNumberArgument()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long value = 0;
            if (!AllDigits(text, text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0))
                return FormatString(_("'%s' is not a number"), text.c_str());
            if (!ReadWholeNumber(text, value))
                return FormatString(_("'%s' is out of range: a puzzle number is at most %s"), text.c_str(),
                                    std::to_string(INT64_MAX).c_str());
            return {};
        },
        "", "puzzle number");
}

// The --level option of generate and print: a list of level names, each
// checked while the command line is read, so that a name it does not know is
// a usage error worded the same by both.
CLI::Option* AddLevelOption(CLI::App* command, std::vector<std::string>& names, const std::string& description)
{
    const CLI::Validator known(
        [](std::string& name) -> std::string {
            if (ParseLevel(name) != 0)
                return {};
            // TRANSLATORS: the level names of the option stay English.
            return FormatString(_("unknown level '%s' (use easy, medium, hard or expert)"), name.c_str());
        },
        "", "level name");
    return command->add_option("--level", names, description)->delimiter(',')->option_text(_("LEVELS"))->check(known);
}

} // namespace

CommandRunner AddGenerateCommand(CLI::App& app)
{
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* command = app.add_subcommand("generate", _("Make the four puzzle files (what runs without a subcommand)"));
    command
        ->add_option("--dir", options->dir,
                     _("Directory to write the files into (made when missing); default the current directory"))
        ->type_name(TypeText())
        ->option_text(_("DIR"));
    command
        ->add_option("--count", options->count,
                     // TRANSLATORS: N is the value of --count, as the help names it.
                     FormatString(_("N puzzles a level, %d to %d; default %d"), 1, MaxCount, options->count))
        ->type_name(TypeInt())
        ->option_text("N")
        ->check(WholeNumber())
        ->check(NumberFrom(1, MaxCount));
    AddSeedOption(command, options,
                  _("Make the same files for the same seed and count, whatever --jobs; without it every run differs"));
    command
        ->add_option("--jobs", options->jobs,
                     // TRANSLATORS: J is the value of --jobs, as the help names it.
                     FormatString(_("J worker threads, 0 to %d; default 0, all cores (more than the cores are "
                                    "capped)"),
                                  MaxJobs))
        ->type_name(TypeInt())
        ->option_text("J")
        ->check(WholeNumber())
        ->check(NumberFrom(0, MaxJobs));
    command->add_flag("--no-wait", options->noWait,
                      _("Fail at once when another run is changing the puzzle files, instead of waiting for it"));
    AddLevelOption(command, options->levels, _("Make only these levels (easy, medium, hard, expert; or 1-4)"));
    command
        ->add_option_function<std::string>(
            "--symmetry",
            [options](const std::string& name) {
                if (!ParseSymmetry(name, options->symmetry))
                    throw CLI::ValidationError("--symmetry", FormatString(_("'%s' is not one of %s"), name.c_str(),
                                                                         SymmetryNamesText().c_str()));
            },
            // TRANSLATORS: %s lists the symmetries, whose names stay English.
            FormatString(_("Symmetry of the clue pattern: %s (default rotate180: cell r,c is a clue exactly when "
                           "cell 8-r,8-c is)"),
                         SymmetryNamesText().c_str()))
        ->option_text(_("NAME"));
    // TRANSLATORS: %s lists the level files, each with its level's name:
    // "makkelijk.nmp (Easy), gemiddeld.nmp (Medium), ...".
    const std::string footer =
        FormatString(_("Files: %s."), LevelFilesText().c_str()) + "\n" +
        // TRANSLATORS: the first %s lists each level with the techniques it adds,
        // "Easy (Naked single, Hidden single), Medium (...), ..."; the second
        // is the easiest level's name.
        FormatString(_("Every puzzle has exactly one solution and is graded by the game's own technique ladder, "
                       "each level adding techniques to those of the levels below: %s; a puzzle of a level above "
                       "%s needs at least two steps of its own level's techniques."),
                     LevelTechniquesText().c_str(), LevelName(EasyLevel)) +
        "\n" + FormatString(_("Clues per puzzle: %s."), ClueRangesText().c_str()) + "\n" +
        _("Exit status: 0 success, 1 the work failed, 2 wrong usage.");
    command->footer(footer);
    app.footer(JoinedSentences(_("Without a subcommand, 'generate' runs, and its options may be given alone: "
                                 "'numorragenerator --count 10'."),
                               FormatString(_("Clues per puzzle: %s."), ClueRangesText().c_str())));
    return [options] { return RunGenerate(*options); };
}

CommandRunner AddSolveCommand(CLI::App& app)
{
    auto options = std::make_shared<SolveOptions>();
    CLI::App* command = app.add_subcommand(
        "solve", _("Solve puzzles with the game's logic solver and show how far it gets, or every step with --steps"));
    command
        ->add_option(FileArgument(), options->files,
                     _("Files of puzzles, one 81-character line each (default: standard input)"))
        ->option_text("...");
    command
        ->add_option("--level", options->level,
                     // TRANSLATORS: N is the value of --level, as the help names it.
                     FormatString(_("Use the techniques of the levels up to N: 1 Easy, 2 Medium, 3 Hard, 4 Expert "
                                    "(below 1 acts as 1, above 4 as 4); default %d"),
                                  options->level))
        ->type_name(TypeInt())
        ->option_text("N")
        ->check(WholeNumber());
    CLI::Option* steps = command->add_flag(
        "--steps", options->steps,
        _("Print every step of the solving path instead of one line a puzzle; not with --print-solution"));
    command
        ->add_flag("--print-solution", options->printSolution,
                   _("Print each puzzle's grid as the solver leaves it, one 81-character line a puzzle (cells it "
                     "could not solve stay 0 or . as in the puzzle); not with --steps"))
        ->excludes(steps);
    command->footer(SolveFooter());
    return [options] { return RunSolve(*options); };
}

CommandRunner AddInspectCommand(CLI::App& app)
{
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("inspect", _("Check puzzle files and summarise them"));
    command->add_option(FileArgument(), *files, _("Puzzle files to check"))->required()->option_text("...");
    command->footer(FormatString(_("A file in which the game finds no puzzle to play (an empty one included) is "
                                   "unplayable. The first %d problems of each kind are shown, the rest counted."),
                                 ProblemsShownPerKind) +
                    "\n" +
                    _("Exit status: 0 every file clean, 1 problems found (or the report could not be written), 2 "
                      "wrong usage."));
    return [files] { return RunInspect(*files); };
}

CommandRunner AddImportCommand(CLI::App& app)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand("import", _("Add puzzles from a list to the puzzle files"));
    command->add_option(ListArgument(), options->list, _("File of puzzles, one a line (- for standard input)"))
        ->required();
    command
        ->add_option("--dir", options->dir,
                     _("Directory of the puzzle files (made when missing); default the current directory"))
        ->type_name(TypeText())
        ->option_text(_("DIR"));
    command->add_flag("--no-wait", options->noWait,
                      _("Fail at once when another run is changing the puzzle files, instead of waiting for it"));
    command->footer(std::string(_("Each line: 81 cells row by row, 1-9 a clue, 0 or . an empty cell. Puzzles with "
                                  "exactly one solution that the game's techniques solve are graded and added to the "
                                  "file of their level; puzzles already present are skipped.")) +
                    "\n" +
                    _("Exit status: 0 all added or present, 1 some lines rejected (the others were added) or an "
                      "error, 2 wrong usage. Each file is either rewritten whole or left as it was; runs that change "
                      "the same directory take turns."));
    return [options] { return RunImport(*options); };
}

CommandRunner AddPrintCommand(CLI::App& app)
{
    auto options = std::make_shared<PrintOptions>();
    CLI::App* command = app.add_subcommand("print", _("Make a PDF booklet of puzzles to solve on paper"));
    AddLevelOption(command, options->levels, _("Print these levels (easy, medium, hard, expert; or 1-4); default all"));
    CLI::Option* count =
        command
            ->add_option("--count", options->count,
                         FormatString(_("N puzzles of each level, drawn at random, %d to %d; default %d; not with "
                                        "--numbers"),
                                      1, MaxCount, options->count))
            ->type_name(TypeInt())
        ->option_text("N")
            ->check(WholeNumber())
            ->check(NumberFrom(1, MaxCount));
    command
        ->add_option("--numbers", options->numbers,
                     _("Print these puzzles of each level, numbered as the game's title, such as 3,17; not with "
                       "--count"))
        ->delimiter(',')
        ->option_text(_("LIST"))
        ->check(PuzzleNumberArgument())
        ->excludes(count);
    command
        ->add_option("--per-page", options->perPage,
                     // TRANSLATORS: N is the value of --per-page, as the help names it.
                     FormatString(_("N puzzles on a page: 1, 2, 4 or 6; default %d"), options->perPage))
        ->type_name(TypeInt())
        ->option_text("N")
        ->check(WholeNumber())
        ->check(NumberAmong({1, 2, 4, 6}));
    command
        ->add_option("--paper", options->paper,
                     // TRANSLATORS: a4 and letter are the values of --paper, which stay as they are.
                     FormatString(_("Paper size: a4 or letter; default %s"), options->paper.c_str()))
        ->type_name(TypeText())
        ->option_text(_("SIZE"))
        ->transform(NameAmong({"a4", "letter"}));
    command->add_flag("--solutions", options->solutions, _("Add the solutions on pages of their own, after the puzzles"));
    AddSeedOption(command, options, _("Draw the same puzzles for the same seed; without it every run differs"));
    command->add_option("--out", options->out, _("The PDF file to write (required)"))
        ->required()
        ->option_text(_("FILE.pdf"));
    command->add_option(DirArgument(), options->dir,
                        _("Directory of the level files (default: beside the program, then the installed puzzles)"));
    command->footer(FormatString(_("The boards are drawn as the game draws them, givens only; each is captioned with "
                                   "its level, its number and its hardest technique. The solutions come %d to a page."),
                                 SolutionsPerPage) +
                    "\n" +
                    _("Exit status: 0 success, 1 a file is missing, a number is beyond the file or the booklet cannot "
                      "be written, 2 wrong usage."));
    return [options] { return RunPrint(*options); };
}

namespace {

// The parts of text between words, when text is those words in this order
// with a part between each two: the first word at its start, the last at its
// end (an empty last word takes the rest, which may be empty). Each other
// part has a character at least and ends at the first following word.
// False when text has another shape.
bool Between(const std::string& text, std::initializer_list<std::string_view> words, std::vector<std::string>& parts)
{
    parts.clear();
    const std::string_view* word = words.begin();
    if (text.compare(0, word->size(), *word) != 0)
        return false;
    size_t at = word->size();
    for (++word; word != words.end(); ++word) {
        const bool last = word + 1 == words.end();
        size_t end = std::string::npos;
        if (!last)
            end = text.find(*word, at + 1);
        else if (text.size() >= at + word->size() &&
                 text.compare(text.size() - word->size(), word->size(), *word) == 0)
            end = text.size() - word->size();
        if (end == std::string::npos || (end <= at && !(last && word->empty())))
            return false;
        parts.push_back(text.substr(at, end - at));
        at = end + word->size();
    }
    return true;
}

} // namespace

std::string UsageProblem(const CLI::ParseError& error, const std::vector<std::string>& unexpected)
{
    const std::string what = error.what();
    // By class: an error's name is at times the command's.
    const bool mismatch = dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr;
    const bool extras = dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr;
    std::vector<std::string> part;
    if (mismatch && Between(what, {"", ": ", " required ", " missing"}, part) && AllDigits(part[1], 0))
        // TRANSLATORS: an option given without its value ("--count needs a
        // value"); the next line says where its help is.
        return FormatString(_("%s needs a value"), part[0].c_str());
    if (mismatch && Between(what, {"", ": At Most ", " required but received ", ""}, part) && AllDigits(part[1], 0) &&
        AllDigits(part[2], 0))
        // TRANSLATORS: an option given too often: the option, how often it
        // may be given, how often it was ("--count: At Most 1 required but
        // received 2").
        return FormatString(_("%s: At Most %s required but received %s"), part[0].c_str(), part[1].c_str(),
                            part[2].c_str());
    // What was typed but not understood (a mistyped option) is said before a
    // value found missing, which the mistyped option was at times meant to give.
    const bool required = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
    if ((extras || required) && !unexpected.empty()) {
        // Listed as typed (CLI11's words list them last first).
        std::string listed;
        for (const std::string& arg : unexpected)
            listed += (listed.empty() ? "" : " ") + arg;
        return FormatString(ngettext("The following argument was not expected: %s",
                                     "The following arguments were not expected: %s", unexpected.size()),
                            listed.c_str());
    }
    if (required && Between(what, {"", " is required"}, part) &&
        part[0].find(' ') == std::string::npos) {
        // TRANSLATORS: %s is the argument's name as the usage line shows it
        // ("FILE", "LIST"); FILE.pdf as translated for --out.
        if (part[0] == FileArgument())
            return FormatString(_("give at least one %s to inspect"), FileArgument());
        if (part[0] == ListArgument())
            return FormatString(_("give the %s of puzzles to import (- for standard input)"), ListArgument());
        if (part[0] == "--out")
            return _("give the PDF file to write: --out FILE.pdf");
        // TRANSLATORS: a value that must be given is missing: "--out is
        // required" (the value's name as the help lists it).
        return FormatString(_("%s is required"), part[0].c_str());
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) && Between(what, {"Could not convert: ", " = ", ""}, part))
        // TRANSLATORS: a value an option cannot take: "Could not convert:
        // --solutions = maybe".
        return FormatString(_("Could not convert: %s = %s"), part[0].c_str(), part[1].c_str());
    if (dynamic_cast<const CLI::ExcludesError*>(&error) && Between(what, {"", " excludes ", ""}, part) &&
        !part[1].empty())
        // TRANSLATORS: two options that cannot be given together.
        return FormatString(_("%s excludes %s"), part[0].c_str(), part[1].c_str());
    if (dynamic_cast<const CLI::ValidationError*>(&error) && Between(what, {"-", ": ", ""}, part) &&
        part[0].find(' ') == std::string::npos)
        // TRANSLATORS: an option and what is wrong with its value: "--count:
        // Value 0 not in range 1 to 100000", the colon as your language sets it.
        return FormatString(_("%s: %s"), ("-" + part[0]).c_str(), part[1].c_str());
    return what; // the checks' own messages are translated already
}
