#pragma once
// The game's one random source; seedable so runs and tests repeat.

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// A whole number in [min, max); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, max].
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float Value();
    /// The raw 64-bit output.
    static std::uint64_t Next();
};

}  // namespace engine
