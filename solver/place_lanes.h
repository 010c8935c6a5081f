// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of digit places (DigitPlaces.places[kind][digit], sixteen lanes) as two
// vectors of eight, through GCC's generic vector extension: SSE2 on any
// x86-64, the same code elsewhere. Internal to the solver.
#pragma once

#include <cstdint>
#include <cstring>

using PlaceLanes = uint16_t __attribute__((vector_size(16)));
using LaneFlags = int16_t __attribute__((vector_size(16))); // a comparison's result: -1 or 0 a lane

inline PlaceLanes LoadLanes(const uint16_t* places)
{
    PlaceLanes lanes;
    std::memcpy(&lanes, places, sizeof lanes);
    return lanes;
}

inline void StoreLanes(uint16_t* places, PlaceLanes lanes) { std::memcpy(places, &lanes, sizeof lanes); }

// Lanes holding exactly one place (one bit): all ones, else 0.
inline PlaceLanes OnePlace(PlaceLanes where)
{
    const LaneFlags one = (where != 0) & ((where & (where - 1)) == 0);
    return PlaceLanes(one);
}
