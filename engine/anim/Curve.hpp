#pragma once
// Keyframe curves: a value over time, held, straight or smooth between keys.

#include <cstdint>
#include <vector>

namespace engine {

/// How a key is left towards the next one.
enum class TangentMode : std::uint8_t {
    /// Holds the key's value until the next key's time.
    Constant,
    /// A straight line to the next key.
    Linear,
    /// A smooth curve whose slopes are worked out from the neighbouring keys (flat at the ends).
    Smooth,
    /// A smooth curve with the slopes given in the key.
    Free,
};

/// One key of a curve. Tangents are slopes (value per second); only Free keys use the given ones.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    TangentMode mode = TangentMode::Smooth;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A value over time. Before the first key it reads the first value, after the last the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Sorts the keys by time; keys with the same time keep their order (the later one wins from then on).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// One value between t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth step from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Keys every whole second from 0 with the given values, held until the next one: a step per second.
    static AnimationCurve Steps(const std::vector<float>& values);

    /// Adds a key in time order.
    void AddKey(Keyframe key);
    /// The value at time `t`.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    /// Time of the first and the last key (0 for an empty curve).
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    void ComputeTangents();

    std::vector<Keyframe> keys_;
    std::vector<float> slopesOut_;  // slope leaving each key (Smooth and Free)
    std::vector<float> slopesIn_;   // slope arriving at each key
};

}  // namespace engine
