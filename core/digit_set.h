// SPDX-License-Identifier: GPL-3.0-or-later
// A set of the digits 1-9 as a 16-bit mask: digit d is bit d. Bit 0 and bits
// 10-15 stay clear in every set the solver keeps (so All() is 1022, and the
// bits of a set index the 1024-entry tables PopCount and BitDigit directly).
// A cell's candidates, the digits placed in a unit, the filler's used digits
// and the digits a technique looks for all speak it; the places of a digit
// along a unit (positions 0-8, DigitPlaceTable) are not digits and stay
// plain masks.
//
// A plain aggregate like CellSet: DigitSet set{} is the empty set, and an
// array of them is laid out as the uint16_t masks it holds.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace digit_set_detail {
// Members by mask: a table, since a build for any x86-64 has no popcount
// instruction and the library call is slower than a load.
inline constexpr std::array<uint8_t, 1024> Counts = [] {
    std::array<uint8_t, 1024> counts{};
    for (unsigned v = 0; v < 1024; ++v)
        counts[v] = uint8_t(std::popcount(v));
    return counts;
}();
} // namespace digit_set_detail

struct DigitSet {
    uint16_t bits;

    static constexpr DigitSet Of(int digit) { return {uint16_t(1u << digit)}; }
    static constexpr DigitSet All() { return {uint16_t(0x3FE)}; }
    // The set whose bits are these (a mask read from a table or a test).
    static constexpr DigitSet FromBits(unsigned bits) { return {uint16_t(bits)}; }

    constexpr bool Has(int digit) const { return bits >> digit & 1; }
    constexpr void Add(int digit) { bits = uint16_t(bits | 1u << digit); }
    constexpr void Remove(int digit) { bits = uint16_t(bits & ~(1u << digit)); }
    constexpr bool Empty() const { return bits == 0; }
    constexpr bool Any() const { return bits != 0; }
    constexpr int Count() const { return digit_set_detail::Counts[bits & 1023u]; }
    // The smallest digit of a set that is not empty.
    constexpr int Lowest() const { return std::countr_zero(unsigned(bits)); }
    // The set of that digit alone (empty for the empty set).
    constexpr DigitSet LowestOnly() const { return {uint16_t(bits & -bits)}; }

    friend constexpr DigitSet operator&(DigitSet a, DigitSet b) { return {uint16_t(a.bits & b.bits)}; }
    friend constexpr DigitSet operator|(DigitSet a, DigitSet b) { return {uint16_t(a.bits | b.bits)}; }
    // The members of a that are not in b.
    friend constexpr DigitSet operator-(DigitSet a, DigitSet b) { return {uint16_t(a.bits & ~b.bits)}; }
    constexpr DigitSet& operator&=(DigitSet b) { return *this = *this & b; }
    constexpr DigitSet& operator|=(DigitSet b) { return *this = *this | b; }
    constexpr DigitSet& operator-=(DigitSet b) { return *this = *this - b; }
    friend constexpr bool operator==(DigitSet a, DigitSet b) = default;

    // Calls visit (digit) for every member in increasing order.
    template <typename Visit>
    constexpr void ForEach(Visit visit) const
    {
        for (unsigned rest = bits; rest; rest &= rest - 1)
            visit(std::countr_zero(rest));
    }
};

static_assert(sizeof(DigitSet) == sizeof(uint16_t));
static_assert(DigitSet::All().Count() == 9 && !DigitSet::All().Has(0) && DigitSet::All().Has(9));
