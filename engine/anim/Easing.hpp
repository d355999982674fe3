#pragma once
// Easing functions for tweens: map a linear factor 0..1 to an eased one.

#include <cstdint>

namespace engine {

/// The shape of a tween over its duration.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    /// Stays at 0 until the very end, then jumps to 1.
    Step,
};

/// The eased factor of `t` (clamped to 0..1). Back and elastic eases overshoot 1 on the way.
float Evaluate(Ease ease, float t);

}  // namespace engine
