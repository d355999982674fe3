/*
 * UsePower only decides whether the turbo is in use; the per-frame Update then pushes the bodies
 * and passes that state to the gauge. For an enemy, the Bursts routine calls UsePower at physics
 * steps, judging by the gauge level. The player's subclass diverts both the decision and the
 * spending to its bonus pool while that is positive.
 */
#include "vehicles/Car2DPowerModuleBase.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace {
/// A gauge below this is treated as empty.
constexpr float kEmptyBelow = 0.05f;
}  // namespace

Barrel& Car2DPowerModuleBase::_Barrel() {
    if (!_barrel) _barrel = &Owner().AddComponent<Barrel>();
    return *_barrel;
}

void Car2DPowerModuleBase::Init(const BodyList& bodies, std::function<void()> changed) {
    body_ = bodies;
    _Barrel().callback = std::move(changed);
    moduleInited(true);
}

void Car2DPowerModuleBase::InitAI(const BodyList& bodies, std::function<void()> changed, int level) {
    _Barrel().callback = std::move(changed);
    isAI_ = true;
    body_ = bodies;
    difficult_ = level;
    moduleInited(true);
    // If the module is still off when the routine first runs, its loop ends at once and
    // onModuleEnable starts it again.
    Restart(bursts_, Bursts());
}

void Car2DPowerModuleBase::UpdateModuleValue(float value) {
    Barrel& b = _Barrel();
    b.MaxValue = value * 100.0f;
    b.Value(value * 100.0f);
}

void Car2DPowerModuleBase::ChangeDifficult(int level) {
    // Set for every level, so Bursts does not apply its stored difficulty on top. The factors
    // multiply the current values, so two calls with level 2 scale Power by 1.44.
    isConfigured_ = true;
    if (level != 1 && level != 2) return;
    Barrel& b = _Barrel();
    const float f = DifficultyFactor(level);
    Power *= f;
    // Only the maximum grows: a full gauge of 100 at level 2 stands at 100 of 120, and an enemy's
    // next burst waits for 120.
    b.MaxValue *= f;
    if (level == 1 && b.UsageValue > b.MaxValue) b.UsageValue = b.MaxValue;
    if (b.Restore) b.RestoreTime *= 0.8f;
}

void Car2DPowerModuleBase::UsePower(bool use) {
    if (!moduleEnabled() || !moduleInited()) return;
    isUsed = false;
    if (!use) return;
    Barrel& b = _Barrel();
    if (std::fabs(b.Value()) < kEmptyBelow) {
        b.Value(0.0f);
        return;
    }
    isUsed = true;
}

void Car2DPowerModuleBase::UsePowerImmediately() {
    // Called once a frame with the frame time in the force: the pushes of the frames between two
    // physics steps add up and act in the next step, so a second of frames pushes for a second.
    const engine::Vec2 push = PowerDirection() * (Power * engine::Time::DeltaTime());
    for (const auto& ref : body_) {
        // Scaling by mass gives light wheels and the heavy body the same acceleration. Power 600
        // in a 0.02 s frame pushes with 12 per unit of mass.
        if (engine::Rigidbody2D* b = ref.Get()) b->AddForce(push * b->Mass(), _forceMode);
    }
}

void Car2DPowerModuleBase::Increase(float percent) {
    _Barrel().Increase(percent);
}

engine::Vec2 Car2DPowerModuleBase::PowerDirection() const {
    const engine::Rigidbody2D* first = body_.empty() ? nullptr : body_.front().Get();
    if (!first) return {};
    // Clockwise from straight up, so Angle 3 points along the body's forward axis however it tilts.
    const float theta = (Angle * 30.0f - first->Rotation()) * engine::kDeg2Rad;
    // Sine gives x and cosine y because the angle is measured from up. Angle 3 on a level body
    // gives (1, 0); with the body turned 30 degrees counterclockwise it gives about (0.87, 0.5).
    const engine::Vec2 d{std::sin(theta), std::cos(theta)};
    const float length = d.Length();
    if (length <= 0.00001f) return {};
    return d / length * static_cast<float>(Dir);
}

void Car2DPowerModuleBase::Update() {
    Step();
}

void Car2DPowerModuleBase::Step() {
    if (isUsed) UsePowerImmediately();
    _Barrel().Use(isUsed);
}

void Car2DPowerModuleBase::onModuleEnable() {
    if (isAI_) Restart(bursts_, Bursts());
    _Barrel().Enable = true;
}

void Car2DPowerModuleBase::onModuleDisable() {
    _Barrel().Enable = false;
}

engine::Routine Car2DPowerModuleBase::Bursts() {
    if (!isConfigured_) ChangeDifficult(difficult_);
    bool burst = false;
    while (moduleEnabled()) {
        const Barrel& b = _Barrel();
        if (b.Value() != 0.0f) {
            // With a maximum of 100 and a UsageValue of 30, a burst starts at 100, goes on above
            // 30 and ends below 30. The flag then blocks a new burst until the gauge is full
            // again.
            if (b.Value() >= b.MaxValue && !burst) {
                burst = true;
                UsePower(true);
            } else if (burst && b.Value() > b.UsageValue) {
                UsePower(true);
            } else if (b.Value() < b.UsageValue) {
                UsePower(false);
                burst = false;
            }
        }
        co_await engine::WaitFixedStep();
    }
}

void Car2DTurboModule::TurboBoost(float amount) {
    _turboBoost = amount;
    if (boosterCallback) boosterCallback();
}

void Car2DTurboModule::UsePower(bool use) {
    if (!moduleEnabled()) return;
    if (_turboBoost > 0.0f) {
        // The pool is spent first; the gauge neither starts nor stops spending meanwhile.
        boostUsed = use;
        return;
    }
    boostUsed = false;
    Car2DPowerModuleBase::UsePower(use);
}

void Car2DTurboModule::Increase(float percent) {
    if (_turboBoost <= 0.0f) Car2DPowerModuleBase::Increase(percent);
}

void Car2DTurboModule::Update() {
    if (!boostUsed) {
        Step();
        return;
    }
    UsePowerImmediately();
    // UsageValue is a rate per second here: 20 in a 0.02 s frame takes 0.4 from the pool.
    TurboBoost(_turboBoost - _Barrel().UsageValue * engine::Time::DeltaTime());
}

engine::RoutineHandle Car2DTurboModule::LerpFloat(float amount) {
    return StartCoroutine(RampPool<Car2DTurboModule>(*this, &Car2DTurboModule::TurboBoost, amount));
}
