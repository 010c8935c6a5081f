// Placeholders until the subcommands are written; delete when the real ones exist.
#include "tools/generator/commands.h"
CommandRunner AddGenerateCommand(CLI::App& app) { app.add_subcommand("generate", "Make the four puzzle files"); return [] { return 1; }; }
CommandRunner AddInspectCommand(CLI::App& app) { app.add_subcommand("inspect", "Check puzzle files"); return [] { return 1; }; }
CommandRunner AddImportCommand(CLI::App& app) { app.add_subcommand("import", "Add puzzles to the puzzle files"); return [] { return 1; }; }
