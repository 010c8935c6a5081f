// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands on numorragenerator's command line: each adds its options
// and help to the parser and gives back what runs it once parsing is done.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

using CommandRunner = std::function<int()>;

CommandRunner AddSolveCommand(CLI::App& app);
CommandRunner AddGenerateCommand(CLI::App& app); // also what runs without a subcommand
CommandRunner AddInspectCommand(CLI::App& app);
CommandRunner AddImportCommand(CLI::App& app);
CommandRunner AddPrintCommand(CLI::App& app);

// What was wrong on the command line, in the reader's language: CLI11 words
// its own errors in English. `unexpected`: the arguments no command took, as
// typed (the parser's remaining(true)).
std::string UsageProblem(const CLI::ParseError& error, const std::vector<std::string>& unexpected);
