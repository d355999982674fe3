/*
 * Keeps keys in time order with a slope in and out of each, and interpolates between the two keys
 * around a time. Both ways of supplying keys, the constructor and AddKey, end in ComputeTangents,
 * because Evaluate looks slopes up by key index and needs the three arrays to match.
 */
#include "engine/anim/Curve.hpp"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    ComputeTangents();
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, TangentMode::Constant}, {t1, value, TangentMode::Constant}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, TangentMode::Linear}, {t1, v1, TangentMode::Linear}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, TangentMode::Smooth}, {t1, v1, TangentMode::Smooth}});
}

AnimationCurve AnimationCurve::Steps(const std::vector<float>& values) {
    std::vector<Keyframe> keys;
    keys.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values {3, 5} give keys at 0 and 1: the curve reads 3 before time 1 and 5 from then on,
        // and EndTime is 1.
        keys.push_back({static_cast<float>(i), values[i], TangentMode::Constant});
    }
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(Keyframe key) {
    // Lands after keys with the same time, the same order the constructor's stable sort gives.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
    ComputeTangents();
}

// Fills slopes for Constant and Linear keys too, since a Smooth or Free key before them still
// needs the slope arriving there.
void AnimationCurve::ComputeTangents() {
    const std::size_t n = keys_.size();
    slopesOut_.assign(n, 0.0f);
    slopesIn_.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const Keyframe& k = keys_[i];
        // Tested before the end check, so a Free key keeps its own slopes even as first or last
        // key.
        if (k.mode == TangentMode::Free) {
            slopesIn_[i] = k.inTangent;
            slopesOut_[i] = k.outTangent;
            continue;
        }
        if (i == 0 || i + 1 == n) continue;  // smooth ends are flat
        // For keys (0, 0), (1, 5), (2, 4) the middle slope is (4 - 0) / 2 = 2. Neighbours at the
        // same time give a flat slope instead of a division by zero.
        const float dt = keys_[i + 1].time - keys_[i - 1].time;
        const float slope = dt > 0.0f ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
        slopesIn_[i] = slope;
        slopesOut_[i] = slope;
    }
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The last key at or before t starts the segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float v, const Keyframe& k) { return v < k.time; });
    // The early returns leave t strictly between the first and last key, so both i and i + 1 are
    // valid.
    const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float u = (t - a.time) / span;
    switch (a.mode) {
        case TangentMode::Constant:
            return a.value;
        case TangentMode::Linear:
            return a.value + (b.value - a.value) * u;
        case TangentMode::Smooth:
        case TangentMode::Free:
            break;
    }
    // Cubic Hermite between the two keys with slopes scaled to the segment.
    const float m0 = slopesOut_[i] * span;
    const float m1 = slopesIn_[i + 1] * span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2.0f * u3 - 3.0f * u2 + 1.0f) * a.value + (u3 - 2.0f * u2 + u) * m0 +
           (-2.0f * u3 + 3.0f * u2) * b.value + (u3 - u2) * m1;
}

}  // namespace engine
