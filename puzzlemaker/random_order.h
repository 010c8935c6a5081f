// SPDX-License-Identifier: GPL-3.0-or-later
// Random orders for the puzzle search, drawn from the calling thread's
// generator.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/random.h"

// Every order of the items equally likely (Fisher-Yates).
template <typename T> void Shuffle(std::vector<T>& items)
{
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[size_t(RandomBelow(int64_t(i)))]);
}
