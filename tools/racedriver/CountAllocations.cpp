// The driver's heap allocations counted, for the figures of --figures: the global operator new
// replaced by one that counts calls and bytes before it takes the memory from malloc. The
// sanitizer build keeps its own operator new (it checks each delete against its new).

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "tools/racedriver/Meter.hpp"

namespace racedriver {
namespace {

std::atomic<std::uint64_t> g_count{0};
std::atomic<std::uint64_t> g_bytes{0};

}  // namespace

meter::AllocationCount Allocations() {
    return {g_count.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed)};
}

bool CountsAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

}  // namespace racedriver

#if !defined(__SANITIZE_ADDRESS__)
namespace {

void* Take(std::size_t size, std::size_t alignment) {
    racedriver::g_count.fetch_add(1, std::memory_order_relaxed);
    racedriver::g_bytes.fetch_add(size, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return Take(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return Take(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t al) {
    return Take(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al) {
    return Take(size, static_cast<std::size_t>(al));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#endif
