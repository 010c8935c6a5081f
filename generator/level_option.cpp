// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/level_option.h"

#include "core/text.h"
#include "core/translation.h"
#include "puzzlemaker/puzzlemaker.h"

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
    return command->add_option("--level", names, description)->delimiter(',')->type_name("LEVELS")->check(known);
}

std::vector<int> ChosenLevels(const std::vector<std::string>& names)
{
    std::vector<int> levels;
    std::string unknown;
    ParseLevelList(names, levels, unknown); // every name was checked while parsing
    return levels;
}
