// Placeholders until the subcommands are written; delete when the real ones exist.
#include "tools/generator/commands.h"
CommandRunner AddSolveCommand(CLI::App& app) { app.add_subcommand("solve", "Solve puzzles step by step"); return [] { return 1; }; }
