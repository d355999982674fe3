#include "vehicles/Car2DEngineModuleBase.hpp"

#include "engine/physics/Rigidbody2D.hpp"

void Car2DEngineModuleBase::Init(const BodyList& wheels) {
    wheels_ = wheels;
    moduleInited(true);
}

void Car2DEngineModuleBase::InitAI(const BodyList& wheels, int /*level*/) {
    isAI_ = true;
    wheels_ = wheels;
    moduleInited(true);
}

void Car2DEngineModuleBase::UpdateModuleValue(float value) {
    MaxSpeed = value;
}

void Car2DEngineModuleBase::ChangeDifficult(int level) {
    const float f = DifficultyFactor(level);
    MaxSpeed *= f;
    Torque *= f;
    isConfigured_ = true;
}

void Car2DEngineModuleBase::Break(bool on) {
    if (!moduleInited()) return;
    for (const auto& ref : wheels_) {
        if (engine::Rigidbody2D* wheel = ref.Get()) wheel->SetFreezeRotation(on);
    }
}

void Car2DEngineModuleBase::Move(float direction) {
    if (!moduleInited() || !moduleEnabled() || direction == 0.0f) return;
    // Called once a frame with no frame time in it: the torques of the frames between two physics
    // steps add up and act in the next step, as forces do in the engine.
    const float torque = -100.0f * Torque * direction;
    for (const auto& ref : wheels_) {
        engine::Rigidbody2D* wheel = ref.Get();
        if (!wheel) continue;
        const float w = wheel->AngularVelocity();
        // A per-wheel speed cap in the driving sense (forward turns the wheels clockwise, negative).
        if ((direction < 0.0f && w < MaxSpeed) || (direction > 0.0f && w > -MaxSpeed))
            wheel->AddTorque(torque);
    }
}

void Car2DEngineModuleBase::onModuleEnable() {
    if (isAI_) StartDrive();
}

void Car2DEngineModuleBase::onModuleInited() {
    if (isAI_) StartDrive();
}

void Car2DEngineModuleBase::StartDrive() {
    Restart(drive_, Drive());
}

engine::Routine Car2DEngineModuleBase::Drive() {
    if (!isConfigured_) ChangeDifficult(difficult_);
    while (moduleEnabled()) {
        Move(static_cast<float>(Dir));
        co_await engine::NextFrame();
    }
}
