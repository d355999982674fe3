#pragma once
// The one gauge of the game: a float store with a maximum, a switch, a spending rate, an optional
// regeneration and a change callback. Health, turbo and bombs each keep their amount in one.

#include <functional>

#include "engine/Component.hpp"

class Barrel : public engine::Component {
public:
    /// Master switch: while off the per-frame step does nothing and Increase by a count is refused.
    bool Enable = false;
    /// Every clamping operation clamps to 0..MaxValue.
    float MaxValue = 0.0f;
    /// Amount spent per second while in use.
    float UsageValue = 1.0f;
    /// Regenerate while not in use.
    bool Restore = false;
    /// Seconds a regeneration from 0 to MaxValue takes; 0 or less regenerates nothing.
    float RestoreTime = 0.0f;
    /// Called after every change; one subscriber, set by assignment.
    std::function<void()> callback;

    float Value() const { return _value; }
    /// Stores the amount unclamped (a fill, an empty or a remembered count), then calls back.
    void Value(float value);

    /// Sets the in-use flag; no callback.
    void Use(bool use) { isUse = use; }
    bool InUse() const { return isUse; }
    /// Takes `amount` off, clamped.
    void Use(float amount);
    /// One frame of spending at UsageValue per second, clamped.
    void Use();
    /// Adds `percent` of MaxValue, capped at MaxValue only (a negative percent may go below 0).
    /// Works whether or not the gauge is on.
    void Increase(float percent);
    /// Adds a whole count, clamped; only while the gauge is on (otherwise no callback either).
    void Increase(int count);

    void Update() override;

private:
    void Changed() const {
        if (callback) callback();
    }

    float _value = 0.0f;
    bool isUse = false;
};
