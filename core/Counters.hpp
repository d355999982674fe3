#pragma once
// Counters that come from saved data or grow over a long game: additions stop at the ends of the
// int range instead of overflowing.

#include <algorithm>
#include <climits>

/// `counter` + `amount`, held at INT_MIN or INT_MAX rather than running past them.
constexpr int SaturatingAdd(int counter, int amount) {
    const long long sum = static_cast<long long>(counter) + amount;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

/// Adds `amount` to `counter` with SaturatingAdd.
constexpr void AddSaturated(int& counter, int amount) {
    counter = SaturatingAdd(counter, amount);
}
