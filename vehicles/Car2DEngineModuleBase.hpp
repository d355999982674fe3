#pragma once
// The engine: drive torque on the wheel bodies up to a per-wheel speed limit, and a brake that
// locks the wheels' rotation.

#include "engine/Routine.hpp"
#include "vehicles/Car2DModuleBase.hpp"

class Car2DEngineModuleBase : public Car2DModuleBase, public IEngineModule {
public:
    /// Wheel angular speed limit in degrees per second; torque is applied only below it.
    float MaxSpeed = 0.0f;
    /// Drive torque factor: the torque applied is 100 x Torque.
    float Torque = 0.0f;
    /// Direction the enemy routine drives in: 1 toward +x, -1 toward -x.
    int Dir = 1;

    void Init(const BodyList& wheels) override;
    /// The enemy set-up; the level is not used (the routine applies its own level, 1).
    void InitAI(const BodyList& wheels, int level);
    /// The garage's engine levels: MaxSpeed = value.
    void UpdateModuleValue(float value) override;
    void ChangeDifficult(int level) override;
    /// Locks (true) or frees every wheel's rotation; only once initialised, whether on or off.
    void Break(bool on) override;
    /// One frame of drive; only while initialised and on.
    void Move(float direction) override;

    const BodyList& Wheels() const { return wheels_; }
    bool IsConfigured() const { return isConfigured_; }
    bool IsAI() const { return isAI_; }

protected:
    void onModuleEnable() override;
    void onModuleDisable() override {}
    void onModuleInited() override;

private:
    engine::Routine Drive();
    void StartDrive();

    BodyList wheels_;
    int difficult_ = 1;
    bool isConfigured_ = false;
    bool isAI_ = false;
    engine::RoutineHandle drive_;
};
