// SPDX-License-Identifier: GPL-3.0-or-later
// The game's name, as its windows and messages show it.
#pragma once

inline constexpr const char* GameTitle = "Numorra";
inline constexpr const char* GameVersion = "1.00"; // the About dialog shows "Numorra 1.00"
