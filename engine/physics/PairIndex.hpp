#pragma once
// An index from a pair of colliders to its place in the physics world's pair list, by open
// addressing, so contacts that begin and end every step allocate nothing once it has grown.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// The two collider ids of a pair, the lower first.
struct PairKey {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    bool operator==(const PairKey&) const = default;
};

class PairIndex {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    explicit PairIndex(std::size_t capacity = 512) : slots_(RoundUp(capacity)) {}

    /// The place stored for the key, or kNone.
    std::uint32_t Find(const PairKey& key) const {
        for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
            const Slot& s = slots_[i];
            if (s.value == kNone) return kNone;
            if (s.key == key) return s.value;
        }
    }

    /// Stores a place for a key not yet in the index.
    void Insert(const PairKey& key, std::uint32_t value) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Put(key, value);
    }

    /// Empties the index, keeping its room.
    void Clear() {
        for (Slot& s : slots_) s.value = kNone;
        count_ = 0;
    }

private:
    struct Slot {
        PairKey key;
        std::uint32_t value = kNone;
    };

    static std::size_t RoundUp(std::size_t n) {
        std::size_t p = 16;
        while (p < n) p *= 2;
        return p;
    }
    std::size_t Mask() const { return slots_.size() - 1; }
    std::size_t Home(const PairKey& k) const {
        const std::uint64_t h = (k.lo * 0x9e3779b97f4a7c15ull) ^ (k.hi * 0xc2b2ae3d27d4eb4full);
        return static_cast<std::size_t>(h ^ (h >> 29)) & Mask();
    }
    void Put(const PairKey& key, std::uint32_t value) {
        std::size_t i = Home(key);
        while (slots_[i].value != kNone) i = (i + 1) & Mask();
        slots_[i] = {key, value};
        ++count_;
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        for (const Slot& s : old) {
            if (s.value != kNone) Put(s.key, s.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace engine
