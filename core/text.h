// SPDX-License-Identifier: GPL-3.0-or-later
// The game's text strings live on the mimalloc heap.
#pragma once

#include <mimalloc.h>
#include <string>

using Text = std::basic_string<char, std::char_traits<char>, mi_stl_allocator<char>>;
