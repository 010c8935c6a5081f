// SPDX-License-Identifier: GPL-3.0-or-later
// A count and its noun as English reads them: "1 puzzle", "2 puzzles",
// "0 puzzles".
#pragma once

#include <cstdint>
#include <string>

inline std::string Counted(int64_t count, const std::string& singular, const std::string& plural)
{
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

inline std::string Counted(int64_t count, const std::string& singular) { return Counted(count, singular, singular + "s"); }
