// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed-size fingerprint of a puzzle's 81 givens, for spotting the same
// puzzle twice among millions without keeping the puzzles themselves: 128
// bits, so that two different puzzles share one only by a chance far below
// that of a fault in the hardware.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct PuzzleDigest {
    uint64_t high = 0, low = 0;
    bool operator==(const PuzzleDigest&) const = default;
};

struct PuzzleDigestHash {
    size_t operator()(const PuzzleDigest& digest) const { return size_t(digest.low); }
};

inline PuzzleDigest DigestOfGivens(const uint8_t givens[81])
{
    // Two independent multiply-xorshift streams over the bytes, eight at a time.
    auto mix = [](uint64_t x) {
        x ^= x >> 31;
        x *= 0x7fb5d329728ea185ULL;
        x ^= x >> 27;
        x *= 0x81dadef4bc2dd44dULL;
        return x ^ (x >> 33);
    };
    uint64_t a = 0x243f6a8885a308d3ULL, b = 0x13198a2e03707344ULL;
    for (int offset = 0; offset < 81; offset += 8) {
        uint64_t word = 0;
        std::memcpy(&word, givens + offset, offset + 8 <= 81 ? 8 : 81 - offset);
        a = mix(a ^ word) + 0x9e3779b97f4a7c15ULL;
        b = mix(b + word * 0xd6e8feb86659fd93ULL) ^ 0xa0761d6478bd642fULL;
    }
    return {mix(a ^ (b << 1)), mix(b ^ a)};
}
