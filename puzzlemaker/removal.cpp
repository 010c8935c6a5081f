// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the search: a minimal puzzle, clue pairs taken away in random
// order.
#include "puzzlemaker/random_order.h"
#include "puzzlemaker/search_strategies.h"

void RemoveClues(Workbench& bench)
{
    std::vector<Orbit> order = bench.Orbits(true);
    Shuffle(order);
    for (const Orbit& orbit : order)
        if (bench.TryRemove(orbit))
            bench.Changed();
    bench.Measure();
}
