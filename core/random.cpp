// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random.h"

#include <sys/time.h>

#include <chrono>

namespace {

struct SeededEngine {
    RandomEngine engine;
    bool seeded = false;
};

// One engine per thread; seeded tells Random whether it still needs its time-of-day seed.
thread_local SeededEngine state;

} // namespace

RandomEngine& Random()
{
    if (!state.seeded) {
        timeval now{};
        gettimeofday(&now, nullptr);
        // Milliseconds since the epoch: tv_sec 10 and tv_usec 2500 give 10 * 1000 + 2 = 10002.
        state.engine.seed(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_usec) / 1000u);
        state.seeded = true;
    }
    return state.engine;
}

int64_t RandomBelow(int64_t n)
{
    std::uniform_int_distribution<int64_t> draw(0, n - 1);
    return draw(Random());
}

void SeedRandom(uint64_t seed)
{
    state.engine.seed(seed);
    // Set so that a later Random call keeps this seed instead of seeding from the clock.
    state.seeded = true;
}

uint64_t FreshSeed()
{
    return (uint64_t(std::random_device{}()) << 32) ^
           uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}
