// SPDX-License-Identifier: GPL-3.0-or-later
// A table of values by puzzle digest (puzzle_digest.h), for the millions of
// records a check or a tally meets. A digest is random already, so its low
// bits place it: the slots are one array probed in order from there, with
// no allocation per key and mostly one cache line read a look-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "puzzlemaker/puzzle_digest.h"

template <class Value>
class DigestTable {
public:
    // The value kept for the digest, made as Value{} when the digest is new
    // (then fresh is true). The reference holds until the next Insert.
    struct Found {
        Value& value;
        bool fresh;
    };
    Found Insert(const PuzzleDigest& key)
    {
        // The all-zero digest marks an empty slot, so it is kept aside.
        if (key.high == 0 && key.low == 0) {
            const bool fresh = !hasZero_;
            hasZero_ = true;
            return {zero_, fresh};
        }
        if ((size_ + 1) * 4 > slots_.size() * 3)
            Grow();
        Slot& slot = Place(slots_, key);
        const bool fresh = slot.key.high == 0 && slot.key.low == 0;
        if (fresh) {
            slot.key = key;
            ++size_;
        }
        return {slot.value, fresh};
    }

    size_t Size() const { return size_ + (hasZero_ ? 1 : 0); }

private:
    struct Slot {
        PuzzleDigest key;
        Value value{};
    };

    // The slot holding the key, or the empty one where it goes.
    static Slot& Place(std::vector<Slot>& slots, const PuzzleDigest& key)
    {
        const size_t mask = slots.size() - 1;
        for (size_t at = size_t(key.low) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.key == key || (slot.key.high == 0 && slot.key.low == 0))
                return slot;
        }
    }

    void Grow()
    {
        std::vector<Slot> larger(slots_.empty() ? 1024 : slots_.size() * 2);
        for (Slot& slot : slots_)
            if (slot.key.high != 0 || slot.key.low != 0)
                Place(larger, slot.key) = std::move(slot);
        slots_.swap(larger);
    }

    std::vector<Slot> slots_; // a power of two of them, at most three quarters full
    size_t size_ = 0;         // keys in slots_
    bool hasZero_ = false;
    Value zero_{};
};
