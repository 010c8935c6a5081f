// SPDX-License-Identifier: GPL-3.0-or-later
// The address space the game may still map under a limit (ulimit -v). GLib
// ends the process by a signal when an allocation fails, and mimalloc
// reserves 32 MiB for each thread that allocates, so under a low limit the
// game asks before it starts, and before the print dialog, instead.
#pragma once

#include <cstdint>

inline constexpr int64_t Megabyte = int64_t(1) << 20;
// What start-up was measured to map (220-367 MB, by how many threads
// happened to overlap), with room for the short-lived threads Pango starts
// to match fonts for a message box later: 40 MB each, its stack and its heap.
inline constexpr int64_t StartupAddressSpace = 448 * Megabyte;
// What the print dialog was measured to add (its backends and their threads).
inline constexpr int64_t PrintAddressSpace = 160 * Megabyte;

struct AddressSpace {
    int64_t limit = -1; // the soft limit in bytes; -1: none
    int64_t used = -1;  // mapped now, in bytes; -1: unknown
};

// The soft limit in bytes; -1: none.
int64_t AddressSpaceLimit();
AddressSpace CurrentAddressSpace();
// Whether `need` more bytes fit under the limit; true without a limit, and
// when the size in use cannot be told.
bool AddressSpaceLeft(const AddressSpace& space, int64_t need);
