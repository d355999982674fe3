#pragma once
// The input axes "Horizontal" and "Vertical" from the arrow keys, raw (-1, 0 or 1) and smoothed
// (moving towards the raw value at a steady rate, snapping to 0 when the direction reverses), for
// developer tools that move a camera by keyboard.

namespace engine {

enum class Axis { Horizontal, Vertical };

class InputAxes {
public:
    /// Units per second the smoothed value moves towards the keys' value.
    static constexpr float kSensitivity = 3.0f;

    /// -1, 0 or 1 from the keys held this frame (left/right, down/up).
    static float GetAxisRaw(Axis axis);
    /// The smoothed value, advanced once per frame by the frame's real time.
    static float GetAxis(Axis axis);
};

}  // namespace engine
