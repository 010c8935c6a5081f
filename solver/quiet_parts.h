// SPDX-License-Identifier: GPL-3.0-or-later
// The searches above the singles look at the grid in parts (a unit, a box
// with its band and stack, a line with its band or stack, a digit), and a
// part where a search found nothing keeps finding nothing until a cell it
// depends on changes. DigitPlaces.quiet marks such parts, and the searches
// skip them: the first productive pattern in scan order stays the same.
// The primitives clear the marks a change touches. Internal to the solver.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "solver/solver.h"

// Where each search's marks lie in DigitPlaces.quiet: a word, and the bit of
// its first part.
struct QuietRange {
    int word, first;
    bool Has(int part) const { return DigitPlaces.quiet[word] >> (first + part) & 1; }
    void Set(int part) const { DigitPlaces.quiet[word] |= uint64_t(1) << (first + part); }
};

// The scan of a search over its parts first to last: parts marked quiet are
// skipped, a part where search (part) finds nothing is marked (when the
// search keeps marks: quiet not null), and the first part where it finds
// something ends the scan. Returns 1 then, else 0.
template <typename Search>
int ScanParts(const QuietRange* quiet, int first, int last, Search search)
{
    for (int part = first; part <= last; ++part) {
        if (quiet && quiet->Has(part))
            continue;
        if (search(part))
            return 1;
        if (quiet)
            quiet->Set(part);
    }
    return 0;
}

// The searches that keep marks: the word of DigitPlaces.quiet each uses and
// how many parts it marks. Each range starts where the one before it in the
// same word ends; a search with marks of its own gets a row here.
struct QuietParts {
    int word, parts;
};
enum class QuietSearch { NakedPairs, NakedTriples, Pointing, HiddenPairs, HiddenTriples, BoxLine, XWing, Swordfish };
inline constexpr QuietParts QuietLayout[] = {
    {0, 27}, // naked pairs: 27 units
    {0, 27}, // naked triples: 27 units
    {0, 9},  // pointing: 9 boxes, each with its band's rows and its stack's columns
    {1, 27}, // hidden pairs: 27 units
    {1, 27}, // hidden triples: 27 units
    {2, 18}, // box-line: 18 lines, each with its band or stack
    {2, 10}, // X-Wing: digits 1-9 (part 0 unused)
    {2, 10}, // Swordfish: digits 1-9 (part 0 unused)
};
inline constexpr int QuietWords = int(std::extent_v<decltype(DigitPlaceTable::quiet)>);

constexpr QuietRange QuietRangeOf(QuietSearch search)
{
    const QuietParts parts = QuietLayout[size_t(search)];
    int first = 0;
    for (int before = 0; before < int(search); ++before)
        first += QuietLayout[before].word == parts.word ? QuietLayout[before].parts : 0;
    return {parts.word, first};
}

// The ranges follow one another in their word, so none overlaps another
// unless a word overflows: each must fit in its 64 bits.
constexpr bool QuietLayoutFits()
{
    for (int search = 0; search < int(std::size(QuietLayout)); ++search) {
        const QuietRange range = QuietRangeOf(QuietSearch(search));
        if (range.word < 0 || range.word >= QuietWords || QuietLayout[search].parts <= 0 ||
            range.first + QuietLayout[search].parts > 64)
            return false;
    }
    return true;
}
static_assert(QuietLayoutFits(), "every search's quiet marks fit in a word of DigitPlaces.quiet");
static_assert(std::size(QuietLayout) == size_t(QuietSearch::Swordfish) + 1, "a row of QuietLayout for every QuietSearch");

inline constexpr QuietRange QuietNakedPairs = QuietRangeOf(QuietSearch::NakedPairs);
inline constexpr QuietRange QuietNakedTriples = QuietRangeOf(QuietSearch::NakedTriples);
inline constexpr QuietRange QuietPointing = QuietRangeOf(QuietSearch::Pointing);
inline constexpr QuietRange QuietHiddenPairs = QuietRangeOf(QuietSearch::HiddenPairs);
inline constexpr QuietRange QuietHiddenTriples = QuietRangeOf(QuietSearch::HiddenTriples);
inline constexpr QuietRange QuietBoxLine = QuietRangeOf(QuietSearch::BoxLine);
inline constexpr QuietRange QuietXWing = QuietRangeOf(QuietSearch::XWing);
inline constexpr QuietRange QuietSwordfish = QuietRangeOf(QuietSearch::Swordfish);

// The marks that a change to the cell's candidates clears (the digits'
// marks aside).
inline constexpr std::array<std::array<uint64_t, QuietWords>, 81> QuietByCell = [] {
    std::array<std::array<uint64_t, QuietWords>, 81> table{};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, col = cell % 9, box = (row / 3) * 3 + col / 3;
        uint64_t units = (uint64_t(1) << row) | (uint64_t(1) << (9 + col)) | (uint64_t(1) << (18 + box));
        uint64_t boxes = 0, lines = 0;
        for (int other = 0; other < 9; ++other) {
            if (other / 3 == row / 3 || other % 3 == col / 3)
                boxes |= uint64_t(1) << other; // its band's and its stack's boxes
            if (other / 3 == row / 3)
                lines |= uint64_t(1) << other; // its band's rows
            if (other / 3 == col / 3)
                lines |= uint64_t(1) << (9 + other); // its stack's columns
        }
        table[size_t(cell)][size_t(QuietNakedPairs.word)] |= units << QuietNakedPairs.first;
        table[size_t(cell)][size_t(QuietNakedTriples.word)] |= units << QuietNakedTriples.first;
        table[size_t(cell)][size_t(QuietPointing.word)] |= boxes << QuietPointing.first;
        table[size_t(cell)][size_t(QuietHiddenPairs.word)] |= units << QuietHiddenPairs.first;
        table[size_t(cell)][size_t(QuietHiddenTriples.word)] |= units << QuietHiddenTriples.first;
        table[size_t(cell)][size_t(QuietBoxLine.word)] |= lines << QuietBoxLine.first;
    }
    return table;
}();

// Clears what a change to the cell's candidates of these digits touches.
inline void Disturb(int cell, DigitSet changed)
{
    std::array<uint64_t, QuietWords> clear = QuietByCell[size_t(cell)];
    const uint64_t digits = (changed & DigitSet::All()).bits;
    clear[size_t(QuietXWing.word)] |= digits << QuietXWing.first;
    clear[size_t(QuietSwordfish.word)] |= digits << QuietSwordfish.first;
    for (int word = 0; word < QuietWords; ++word)
        DigitPlaces.quiet[word] &= ~clear[size_t(word)];
}
