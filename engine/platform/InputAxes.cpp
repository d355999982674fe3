/*
 * Turns held arrow keys into axis values, keeping one smoothed value per axis that the first
 * GetAxis call of a frame advances and later calls in that frame return unchanged.
 */
#include "engine/platform/InputAxes.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/Time.hpp"
#include "engine/platform/Input.hpp"

namespace engine {
namespace {

struct Smoothed {
    float value = 0.0f;
    std::int64_t frame = -1;
};

Smoothed& State(Axis axis) {
    static Smoothed states[2];
    return states[axis == Axis::Horizontal ? 0 : 1];
}

}  // namespace

float InputAxes::GetAxisRaw(Axis axis) {
    const Key negative = axis == Axis::Horizontal ? Key::Left : Key::Down;
    const Key positive = axis == Axis::Horizontal ? Key::Right : Key::Up;
    return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

float InputAxes::GetAxis(Axis axis) {
    Smoothed& s = State(axis);
    const std::int64_t frame = Time::FrameCount();
    if (s.frame != frame) {
        s.frame = frame;
        const float target = GetAxisRaw(axis);
        // At 0.6 with the opposite key now held, the value restarts from 0 and, with a step of
        // 0.05, this frame already returns -0.05; with no key held it glides back.
        if (target != 0.0f && target * s.value < 0.0f) s.value = 0.0f;
        const float step = kSensitivity * Time::UnscaledDeltaTime();
        s.value = s.value < target ? std::min(target, s.value + step) : std::max(target, s.value - step);
    }
    return s.value;
}

}  // namespace engine
