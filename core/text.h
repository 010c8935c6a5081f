// SPDX-License-Identifier: GPL-3.0-or-later
// The game's text strings live on the mimalloc heap.
#pragma once

#include <mimalloc.h>
#include <string>

using Text = std::basic_string<char, std::char_traits<char>, mi_stl_allocator<char>>;

// printf into a Text. The player's texts take their numbers and names this
// way, so that a translation may place and order them ("%2$s ... %1$d").
Text FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
