// Sets of cells as 81-bit masks, for the searches that intersect the peers of
// several cells. Internal to the solver; built from the same geometry as the
// board tables (the unit tests check that they agree with PeerMatrix).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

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

// The 9-bit sets of each size, in increasing numeric order: the order in
// which the subset and fish searches try their cell, digit or line sets.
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
