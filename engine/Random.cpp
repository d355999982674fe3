/*
 * Holds one process-wide generator state that Seed fills from a single number and Next advances.
 * The other draws are built on Next, so they all share one sequence and their order matters for
 * repeatable runs.
 */
#include "engine/Random.hpp"

namespace engine {
namespace {
// SplitMix64-seeded xoshiro256**: fast, good quality and the same on every platform.
std::uint64_t g_s[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 1};

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& s : g_s) {
        seed += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        s = z ^ (z >> 31);
    }
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(g_s[1] * 5, 7) * 9;
    const std::uint64_t t = g_s[1] << 17;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = Rotl(g_s[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    // Widened before subtracting, since a span such as INT_MIN to INT_MAX overflows int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Value() {
    // 24 bits fit a float exactly; dividing by 16777215 makes 1 reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
