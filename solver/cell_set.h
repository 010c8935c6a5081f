// SPDX-License-Identifier: GPL-3.0-or-later
// Search helpers internal to the solver: sets of cells as 81-bit masks, for
// the wings that intersect the peers of several cells (built from the same
// geometry as the board tables; the unit tests check that they agree with
// PeerMatrix), and the enumeration of n-member sets shared by the subset and
// fish searches.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "core/board_tables.h"

struct CellSet {
    uint64_t low = 0;  // cells 0-63
    uint64_t high = 0; // cells 64-80

    constexpr void Add(int cell)
    {
        if (cell < 64)
            low |= uint64_t(1) << cell;
        else
            high |= uint64_t(1) << (cell - 64);
    }
    constexpr bool Empty() const { return (low | high) == 0; }
    friend constexpr CellSet operator&(CellSet a, CellSet b) { return {a.low & b.low, a.high & b.high}; }

    // Calls visit (cell) for every member in increasing cell order.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (uint64_t bits = low; bits; bits &= bits - 1)
            visit(std::countr_zero(bits));
        for (uint64_t bits = high; bits; bits &= bits - 1)
            visit(64 + std::countr_zero(bits));
    }
};

// The 20 peers of every cell (the cell itself excluded).
inline constexpr std::array<CellSet, 81> PeerSets = [] {
    std::array<CellSet, 81> sets{};
    for (int a = 0; a < 81; ++a)
        for (int b = 0; b < 81; ++b) {
            const int ra = a / 9, ca = a % 9, rb = b / 9, cb = b % 9;
            const bool sameBox = ra / 3 == rb / 3 && ca / 3 == cb / 3;
            if (a != b && (ra == rb || ca == cb || sameBox))
                sets[a].Add(b);
        }
    return sets;
}();

// The n-member sets of 9 positions, in increasing numeric order.
struct SubsetOrder {
    std::array<uint16_t, 512> sets{};
    std::array<uint16_t, 11> start{}; // sets of size n are sets[start[n]] .. sets[start[n + 1] - 1]
};

inline constexpr SubsetOrder SubsetsBySize = [] {
    SubsetOrder order{};
    int next = 0;
    for (int n = 0; n <= 9; ++n) {
        order.start[n] = uint16_t(next);
        for (int s = 0; s < 512; ++s)
            if (std::popcount(unsigned(s)) == n)
                order.sets[next++] = uint16_t(s);
    }
    order.start[10] = uint16_t(next);
    return order;
}();

// The search shared by naked and hidden subsets and fish: every set of n
// members of the 9-bit mask allowed, in increasing numeric order, whose
// members' values (values[k] for member k, below 1024) together hold exactly
// n bits. Calls visit (set, union) for each until visit returns true; returns
// whether it did.
//
// Members whose value alone holds more than n bits can never take part and
// are dropped first. The n-subsets of the first m positions, listed in
// increasing order, are then spread onto the m remaining members in order,
// which keeps the order of the full enumeration.
template <typename Visit>
bool ForEachTightSubset(int allowed, int n, const int values[9], Visit visit)
{
    if (n < 1 || n > 9)
        return false;
    int members[9];
    int count = 0;
    for (int k = 0; k < 9; ++k)
        if ((allowed & (1 << k)) && PopCount[values[k]] <= n)
            members[count++] = k;
    if (count < n)
        return false;
    const int limit = 1 << count;
    for (int i = SubsetsBySize.start[n]; i < SubsetsBySize.start[n + 1] && SubsetsBySize.sets[i] < limit; ++i) {
        int set = 0, joined = 0;
        for (int packed = SubsetsBySize.sets[i]; packed; packed &= packed - 1) {
            const int k = members[std::countr_zero(unsigned(packed))];
            set |= 1 << k;
            joined |= values[k];
        }
        if (PopCount[joined] == n && visit(set, joined))
            return true;
    }
    return false;
}
