// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands of numorragenerator. Each adds itself to the command line
// and runs when chosen; the result is the process's exit status.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

using CommandRunner = std::function<int()>;

// Each returns the function that runs the subcommand once parsing is done.
CommandRunner AddSolveCommand(CLI::App& app);
CommandRunner AddGenerateCommand(CLI::App& app); // also what runs without a subcommand
CommandRunner AddInspectCommand(CLI::App& app);
CommandRunner AddImportCommand(CLI::App& app);
CommandRunner AddPrintCommand(CLI::App& app);
