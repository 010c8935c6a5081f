// SPDX-License-Identifier: GPL-3.0-or-later
// A set of the board's cells as an 81-bit mask: cell c (0-80, row-major) is
// bit c % 64 of word c / 64. The solver's marks and peer sets, the puzzle
// maker's records of solved, given and differing cells and the counter's
// cells of a digit all speak it. PeerSets holds each cell's 20 peers.
//
// A plain aggregate without a constructor, so that it sits in the solver's
// per-thread state at no cost: CellSet set{} is the empty set.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct CellSet {
    uint64_t words[2]; // cells 0-63, 64-80

    static constexpr CellSet Of(int cell)
    {
        CellSet set{};
        set.Add(cell);
        return set;
    }
    // The cells of a grid (81 values) that are not 0.
    static CellSet NonZero(const uint8_t grid[81]);
    // The cells where two grids differ.
    static CellSet Differing(const uint8_t a[81], const uint8_t b[81])
    {
        CellSet set{};
        for (int cell = 0; cell < 81; ++cell)
            set.AddIf(cell, a[cell] != b[cell]);
        return set;
    }

    constexpr void Add(int cell) { words[cell >> 6] |= uint64_t(1) << (cell & 63); }
    // Adds the cell when yes, without a branch.
    constexpr void AddIf(int cell, bool yes) { words[cell >> 6] |= uint64_t(yes) << (cell & 63); }
    constexpr void Remove(int cell) { words[cell >> 6] &= ~(uint64_t(1) << (cell & 63)); }
    constexpr bool Has(int cell) const { return words[cell >> 6] >> (cell & 63) & 1; }
    constexpr bool Empty() const { return (words[0] | words[1]) == 0; }
    constexpr bool Any() const { return !Empty(); }
    constexpr int Count() const { return std::popcount(words[0]) + std::popcount(words[1]); }
    constexpr void Clear() { words[0] = words[1] = 0; }
    // The lowest member at or above cell (0-80), or 81 when there is none.
    constexpr int FirstFrom(int cell) const
    {
        if (cell < 64) {
            const uint64_t low = words[0] & (~uint64_t(0) << cell);
            if (low)
                return std::countr_zero(low);
            cell = 64;
        }
        const uint64_t high = words[1] & (~uint64_t(0) << (cell - 64));
        return high ? 64 + std::countr_zero(high) : 81;
    }

    friend constexpr CellSet operator&(CellSet a, CellSet b) { return {{a.words[0] & b.words[0], a.words[1] & b.words[1]}}; }
    friend constexpr CellSet operator|(CellSet a, CellSet b) { return {{a.words[0] | b.words[0], a.words[1] | b.words[1]}}; }
    // The members of a that are not in b.
    friend constexpr CellSet operator-(CellSet a, CellSet b) { return {{a.words[0] & ~b.words[0], a.words[1] & ~b.words[1]}}; }
    constexpr CellSet& operator&=(CellSet b) { return *this = *this & b; }
    constexpr CellSet& operator|=(CellSet b) { return *this = *this | b; }
    constexpr CellSet& operator-=(CellSet b) { return *this = *this - b; }
    friend constexpr bool operator==(CellSet a, CellSet b) = default;

    // Calls visit (cell) for every member in increasing cell order.
    template <typename Visit>
    constexpr void ForEach(Visit visit) const
    {
        for (uint64_t bits = words[0]; bits; bits &= bits - 1)
            visit(std::countr_zero(bits));
        for (uint64_t bits = words[1]; bits; bits &= bits - 1)
            visit(64 + std::countr_zero(bits));
    }
};

// Sixteen cells at a time where SSE2 is: asked before every search of the
// puzzle maker.
inline CellSet CellSet::NonZero(const uint8_t grid[81])
{
    CellSet set{};
#if defined(__SSE2__)
    uint64_t zero[6];
    for (int c = 0; c < 5; ++c) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(grid + 16 * c));
        zero[c] = uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()))));
    }
    zero[5] = grid[80] == 0;
    set.words[0] = ~(zero[0] | zero[1] << 16 | zero[2] << 32 | zero[3] << 48);
    set.words[1] = ~(zero[4] | zero[5] << 16) & 0x1FFFF;
#else
    for (int cell = 0; cell < 81; ++cell)
        set.AddIf(cell, grid[cell] != 0);
#endif
    return set;
}

// The 20 peers of every cell (the cell itself excluded): the cells of its
// row, column and box.
inline constexpr std::array<CellSet, 81> PeerSets = [] {
    std::array<CellSet, 81> sets{};
    for (int a = 0; a < 81; ++a)
        for (int b = 0; b < 81; ++b) {
            const int ra = a / 9, ca = a % 9, rb = b / 9, cb = b % 9;
            const bool sameBox = ra / 3 == rb / 3 && ca / 3 == cb / 3;
            if (a != b && (ra == rb || ca == cb || sameBox))
                sets[size_t(a)].Add(b);
        }
    return sets;
}();
