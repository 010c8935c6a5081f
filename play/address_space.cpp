// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/address_space.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

int64_t AddressSpaceLimit()
{
    rlimit limit{};
    // A failed getrlimit and an unlimited soft limit both give -1, which AddressSpaceLeft reads as
    // no limit at all.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return int64_t(limit.rlim_cur);
    return -1;
}

AddressSpace CurrentAddressSpace()
{
    AddressSpace space;
    space.limit = AddressSpaceLimit();
    // The first field is the size of every mapping, in pages.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
        long long pages = 0;
        // A zero count or an unreadable first field leaves used at -1, so the check then lets the
        // caller go on.
        if (std::fscanf(statm, "%lld", &pages) == 1 && pages > 0)
            space.used = pages * int64_t(sysconf(_SC_PAGESIZE));
        std::fclose(statm);
    }
    return space;
}

bool AddressSpaceLeft(const AddressSpace& space, int64_t need)
{
    if (space.limit < 0 || space.used < 0)
        return true;
    // Example: a 512 MiB limit with 400 MiB mapped leaves 112 MiB, less than the 160 MiB of
    // PrintAddressSpace, so the answer is false.
    return space.limit - space.used >= need;
}
