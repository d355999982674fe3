#pragma once
// The turbo: while in use it pushes every body of the car along a thrust direction fixed to the car
// body and spends its gauge. The player's subclass spends a bonus pool first; an enemy fires its
// whole tank in bursts.

#include <functional>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/Barrel.hpp"
#include "vehicles/Car2DModuleBase.hpp"

class Car2DPowerModuleBase : public Car2DModuleBase, public IPowerModule {
public:
    /// Mode of the push; nothing sets another.
    engine::ForceMode2D _forceMode = engine::ForceMode2D::Force;
    /// Push per unit of body mass per second.
    float Power = 0.0f;
    /// Thrust angle in units of 30 degrees, clockwise from the car body's up (3 is forward).
    float Angle = 0.0f;
    /// Sign of the thrust; -1 for an enemy that faces backward.
    int Dir = 1;
    /// The turbo is in use.
    bool isUsed = false;

    /// The turbo gauge, added to the car object on first use.
    Barrel& _Barrel();

    void Init(const BodyList& bodies, std::function<void()> changed) override;
    /// The enemy set-up: also starts the burst routine, whose first step applies the difficulty.
    void InitAI(const BodyList& bodies, std::function<void()> changed, int level);
    /// Gauge maximum and value = value x 100.
    void UpdateModuleValue(float value) override;
    void ChangeDifficult(int level) override;
    void UsePower(bool use) override;
    /// One frame of push on every body.
    virtual void UsePowerImmediately();
    /// Adds `percent` of the gauge's maximum.
    virtual void Increase(float percent);
    /// The thrust direction: turns with the first body; zero without one.
    engine::Vec2 PowerDirection() const;

    /// The per-frame step, whether or not the module is on.
    void Update() override;

    const BodyList& Bodies() const { return body_; }
    bool IsConfigured() const { return isConfigured_; }

protected:
    void onModuleEnable() override;
    void onModuleDisable() override;
    void onModuleInited() override {}
    /// The base per-frame step.
    void Step();

private:
    engine::Routine Bursts();

    engine::Ref<Barrel> _barrel;
    BodyList body_;
    int difficult_ = 1;
    bool isConfigured_ = false;
    bool isAI_ = false;
    engine::RoutineHandle bursts_;
};

/// The player's turbo: a bonus pool, filled by the pre-race booster, is spent before the gauge.
class Car2DTurboModule : public Car2DPowerModuleBase {
public:
    /// Called at every write of the pool and every frame of pool spending.
    std::function<void()> boosterCallback;
    /// The pool is in use.
    bool boostUsed = false;

    float TurboBoost() const { return _turboBoost; }
    /// Stores the amount and calls boosterCallback.
    void TurboBoost(float amount);

    void UsePower(bool use) override;
    /// Refused while the pool is positive.
    void Increase(float percent) override;
    void Update() override;
    /// Ramps the pool from 0 to `amount` over a third of a second of game time.
    engine::RoutineHandle LerpFloat(float amount);

private:
    float _turboBoost = 0.0f;
};
