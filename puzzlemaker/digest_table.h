// SPDX-License-Identifier: GPL-3.0-or-later
// A table of values by puzzle digest (puzzle_digest.h), for the millions of
// records a check or a tally meets. A digest is random already, so its low
// bits place it: the slots are one array probed in order from there, with
// no allocation per key and mostly one cache line read a look-up. The array
// is mapped from the system, in huge pages where it is large: a look-up
// anywhere in a table of millions would otherwise miss the TLB as well as
// the cache.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "puzzlemaker/puzzle_digest.h"

// Values are kept as plain bytes, all zero when new (as Value{} is for the
// counts and places kept here).
template <class Value>
class DigestTable {
    static_assert(std::is_trivially_copyable_v<Value>);

public:
    DigestTable() = default;
    DigestTable(const DigestTable&) = delete;
    DigestTable& operator=(const DigestTable&) = delete;
    ~DigestTable() { Slots::Free(slots_, count_); }

    // The value kept for the digest, made (all zero) when the digest is new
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
        if ((size_ + 1) * 4 > count_ * 3)
            Grow();
        Slot& slot = Place(slots_, count_, key);
        const bool fresh = Empty(slot);
        if (fresh) {
            slot.key = key;
            ++size_;
        }
        return {slot.value, fresh};
    }

    size_t Size() const { return size_ + (hasZero_ ? 1 : 0); }

    // Starts reading the slot where the digest is looked for, so that an
    // Insert of it a while later finds it in the cache.
    void Prefetch(const PuzzleDigest& key) const
    {
        if (count_ != 0)
            __builtin_prefetch(&slots_[size_t(key.low) & (count_ - 1)]);
    }

private:
    struct Slot {
        PuzzleDigest key;
        Value value;
    };

    // Zeroed memory for count slots from the system; huge pages are asked
    // for when it is large (the system may give them or not).
    struct Slots {
        static constexpr size_t HugePage = size_t(2) << 20;

        static Slot* Make(size_t count)
        {
            const size_t bytes = count * sizeof(Slot);
            const bool huge = bytes >= HugePage;
            // A huge page must start on a boundary of its size: room for it.
            const size_t mapped = bytes + (huge ? HugePage : 0);
            void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory == MAP_FAILED)
                throw std::bad_alloc();
            uintptr_t start = reinterpret_cast<uintptr_t>(memory);
            if (huge) {
                const uintptr_t aligned = (start + HugePage - 1) & ~uintptr_t(HugePage - 1);
                // The pages before and after the aligned run go back at once.
                if (aligned != start)
                    munmap(memory, aligned - start);
                if (mapped - (aligned - start) != bytes)
                    munmap(reinterpret_cast<void*>(aligned + bytes), mapped - (aligned - start) - bytes);
                start = aligned;
                madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
            }
            return reinterpret_cast<Slot*>(start);
        }

        static void Free(Slot* slots, size_t count)
        {
            if (slots)
                munmap(slots, count * sizeof(Slot));
        }
    };

    static bool Empty(const Slot& slot) { return slot.key.high == 0 && slot.key.low == 0; }

    // The slot holding the key, or the empty one where it goes.
    static Slot& Place(Slot* slots, size_t count, const PuzzleDigest& key)
    {
        const size_t mask = count - 1;
        for (size_t at = size_t(key.low) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.key == key || Empty(slot))
                return slot;
        }
    }

    void Grow()
    {
        const size_t count = count_ == 0 ? 1024 : count_ * 2;
        Slot* larger = Slots::Make(count);
        for (size_t i = 0; i < count_; ++i)
            if (!Empty(slots_[i]))
                Place(larger, count, slots_[i].key) = slots_[i];
        Slots::Free(slots_, count_);
        slots_ = larger;
        count_ = count;
    }

    Slot* slots_ = nullptr; // count_ of them, a power of two, at most three quarters full
    size_t count_ = 0;
    size_t size_ = 0; // keys in slots_
    bool hasZero_ = false;
    Value zero_{};
};
