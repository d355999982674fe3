#pragma once
// Counts every heap allocation of a benchmark binary through a replaced global operator new.
// Include it from exactly one file per binary (each benchmark is one file); read g_allocations
// around the measured frames.

#include <cstdint>
#include <cstdlib>
#include <new>

inline std::uint64_t g_allocations = 0;

inline void* CountedAlloc(std::size_t size, std::size_t alignment) {
    ++g_allocations;
    if (size == 0) size = 1;
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

void* operator new(std::size_t size) {
    return CountedAlloc(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t al) {
    return CountedAlloc(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
