// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's operator new, over the mimalloc heap that the rest of the
// process uses too. The allocator's own operator new aborts when memory runs
// out (the C++ handler is out of its reach in the packaged library): here a
// failed allocation calls the new-handler, as the language has it, and
// without one throws std::bad_alloc, in every thread alike. So a run that
// meets a memory limit (a container, ulimit -v) ends with a message and
// exit 1, its lock and temporary files gone, instead of a core dump. The
// matching deletes are the allocator's (mi_free).
#include <mimalloc.h>

#include <cstddef>
#include <new>

namespace {

void* Allocate(std::size_t size, std::size_t alignment)
{
    for (;;) {
        void* memory = alignment ? mi_new_aligned_nothrow(size, alignment) : mi_new_nothrow(size);
        if (memory)
            return memory;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept
{
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) { return Allocate(size, std::size_t(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return Allocate(size, std::size_t(alignment)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size, std::size_t(alignment));
}
