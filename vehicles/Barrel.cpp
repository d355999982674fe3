#include "vehicles/Barrel.hpp"

#include "engine/Math.hpp"
#include "engine/Time.hpp"

void Barrel::Value(float value) {
    _value = value;
    Changed();
}

void Barrel::Use(float amount) {
    _value = engine::Clamp(_value - amount, 0.0f, MaxValue);
    Changed();
}

void Barrel::Use() {
    Use(engine::Time::DeltaTime() * UsageValue);
}

void Barrel::Increase(float percent) {
    _value += MaxValue / 100.0f * percent;
    if (_value > MaxValue) _value = MaxValue;
    Changed();
}

void Barrel::Increase(int count) {
    if (!Enable) return;
    _value = engine::Clamp(_value + static_cast<float>(count), 0.0f, MaxValue);
    Changed();
}

void Barrel::Update() {
    if (!Enable) return;
    if (isUse) {
        Use();
        return;
    }
    // A rate of MaxValue / 0 is infinite and times a paused frame's 0 gives NaN, which would stick
    // in the gauge: a RestoreTime of 0 or less means no regeneration.
    if (Restore && RestoreTime > 0.0f) {
        _value = engine::Clamp(_value + MaxValue / RestoreTime * engine::Time::DeltaTime(), 0.0f, MaxValue);
        Changed();
    }
}
