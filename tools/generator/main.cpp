/*
 * Registers each subcommand and pairs its runner with the subcommand it added. It then parses the
 * arguments, builds the board tables and runs the command that was named, or generate when none
 * was.
 */
#include <cstdio>
#include <vector>

#include "app/board_tables.h"
#include "tools/generator/commands.h"

int main(int argc, char** argv)
{
    CLI::App app{"numorragenerator: makes the four puzzle files of the Numorra game, checks and "
                 "imports puzzle files, shows how the game's solver solves a puzzle, and prints puzzles as PDF booklets."};
    app.require_subcommand(0, 1);
    struct Entry {
        CLI::App* command;
        CommandRunner run;
    };
    std::vector<Entry> entries;
    // Comparing the subcommand count before and after the adder gives a null command to an adder
    // that registered nothing. Such an entry is never matched by parsed().
    auto add = [&](CommandRunner (*adder)(CLI::App&)) {
        const size_t before = app.get_subcommands({}).size();
        CommandRunner run = adder(app);
        auto commands = app.get_subcommands({});
        entries.push_back({commands.size() > before ? commands.back() : nullptr, std::move(run)});
    };
    add(AddGenerateCommand);
    add(AddSolveCommand);
    add(AddInspectCommand);
    add(AddImportCommand);
    add(AddPrintCommand);
    CLI11_PARSE(app, argc, argv);

    // Built after parsing, so help and parse errors return before any table is built.
    BuildBoardTables();
    for (const auto& entry : entries)
        if (entry.command && entry.command->parsed())
            return entry.run();
    // entries.front() is generate because it was added first.
    return entries.front().run(); // no subcommand: generate with its defaults
}
