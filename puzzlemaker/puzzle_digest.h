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

// Two independent multiply-xorshift streams, fed 64-bit words, that a
// digest is drawn from.
class DigestStreams {
public:
    void Add(uint64_t word)
    {
        a_ = Mix(a_ ^ word) + 0x9e3779b97f4a7c15ULL;
        b_ = Mix(b_ + word * 0xd6e8feb86659fd93ULL) ^ 0xa0761d6478bd642fULL;
    }
    PuzzleDigest Digest() const { return {Mix(a_ ^ (b_ << 1)), Mix(b_ ^ a_)}; }

private:
    static uint64_t Mix(uint64_t x)
    {
        x ^= x >> 31;
        x *= 0x7fb5d329728ea185ULL;
        x ^= x >> 27;
        x *= 0x81dadef4bc2dd44dULL;
        return x ^ (x >> 33);
    }
    uint64_t a_ = 0x243f6a8885a308d3ULL, b_ = 0x13198a2e03707344ULL;
};

// The givens' bytes, eight at a time.
inline PuzzleDigest DigestOfGivens(const uint8_t givens[81])
{
    DigestStreams streams;
    for (int offset = 0; offset < 81; offset += 8) {
        uint64_t word = 0;
        std::memcpy(&word, givens + offset, offset + 8 <= 81 ? 8 : 81 - offset);
        streams.Add(word);
    }
    return streams.Digest();
}
