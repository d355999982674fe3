#pragma once
// Small blocks by size class, kept on free lists once given back. The routine machinery takes its
// coroutine frames and shared states from here, so a steady stream of routine starts allocates
// nothing once the pool holds what the busiest moment needed. The pool never returns blocks to the
// heap. One thread, like the rest of the engine.

#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
public:
    /// Sizes are rounded up to a multiple of this; blocks are aligned as the heap aligns them.
    static constexpr std::size_t kGranule = 32;
    /// Larger blocks are not pooled: they come from the heap and go back to it.
    static constexpr std::size_t kLargest = 4096;

    /// A block of at least `size` bytes.
    static void* Allocate(std::size_t size);
    /// Gives back a block from Allocate; `size` must be the size asked for then.
    static void Free(void* block, std::size_t size) noexcept;
};

/// A standard allocator over the pool, for std::allocate_shared and the like.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
