#include "engine/BlockPool.hpp"

#include <array>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

constexpr std::size_t kClasses = BlockPool::kLargest / BlockPool::kGranule;

/// A free block holds the link to the next one of its class.
struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& Heads() {
    static std::array<FreeBlock*, kClasses> heads{};
    return heads;
}

// Under AddressSanitizer a block on a free list is poisoned past its link, so a use after its
// release is still reported although the memory never goes back to the heap. The link stays
// readable: the leak checker follows it to the blocks further down the list.
void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockPool::kGranule;
}
std::size_t BlockSize(std::size_t cls) {
    return (cls + 1) * BlockPool::kGranule;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    FreeBlock*& head = Heads()[cls];
    if (!head) return ::operator new(BlockSize(cls));
    FreeBlock* block = head;
    Unpoison(block + 1, BlockSize(cls) - sizeof(FreeBlock));
    head = block->next;
    return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = ClassOf(size);
    FreeBlock*& head = Heads()[cls];
    head = std::construct_at(static_cast<FreeBlock*>(block), FreeBlock{head});
    Poison(head + 1, BlockSize(cls) - sizeof(FreeBlock));
}

}  // namespace engine
