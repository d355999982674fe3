#pragma once
// The suspension: one hub body per wheel, joined to its wheel by a hinge and to the car body by a
// spring and a slider; the masses, spring values and wheel friction; the air tilt; the player's
// tremble; and the enemy's rule that keeps it upright.

#include <vector>

#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "vehicles/Car2DModuleBase.hpp"

namespace engine {
class SceneObject;
class SpringJoint2D;
}  // namespace engine

class Car2DSuspensionModuleBase : public Car2DModuleBase, public ISuspensionModule {
public:
    /// Mass given to the car body.
    float BodyMass = 0.0f;
    /// Total wheel mass, shared evenly by the wheels.
    float WheelMass = 0.0f;
    /// Total hub mass, shared evenly by the hubs when they are built.
    float SpringMass = 0.0f;
    /// Hub travel: the slider's lower limit is -Distance.
    float Distance = 0.0f;
    /// Spring frequency from the tuning; the player's Init copies it into MaxFriquency.
    float Frequency = 0.0f;
    /// Spring frequency actually given to the springs.
    float MaxFriquency = 20.0f;
    /// Spring damping ratio.
    float Damping = 0.0f;
    /// Wheel friction applied by UpdateSettings.
    float WheelsFriction = 0.5f;
    /// Tilt speed: the angular velocity in degrees per second set while a direction is held.
    float RotationAcceleration = 300.0f;
    /// One spring per hub, in hub order.
    std::vector<engine::Ref<engine::SpringJoint2D>> Springs;
    /// One hub object per wheel, in wheel order.
    std::vector<engine::Ref<engine::SceneObject>> Hubs;
    /// The wheel bodies.
    BodyList Wheels;
    /// Enemy: the wheels with the smallest and the largest x at set-up.
    engine::Ref<engine::Rigidbody2D> rearwheel;
    engine::Ref<engine::Rigidbody2D> frontwheel;

    /// The car body's angular velocity (degrees per second); a write sets it when there is a body.
    float RotationSpeed() const;
    void RotationSpeed(float degreesPerSecond);

    /// The player's set-up: hubs, springs, friction 1, the settings, then the tremble.
    void Init(engine::Rigidbody2D& body, const BodyList& wheels) override;
    /// The enemy's set-up: rear and front wheel, hubs, friction, settings, then the upright routine.
    void InitAI(engine::Rigidbody2D& body, const BodyList& wheels, int level);
    /// Springs, masses and friction from the fields.
    void UpdateSettings() override;
    /// Gives the wheels a new material, up to the first wheel that is switched off.
    void SetFrictionCoeficient(float friction, float bounciness) override;
    void ChangeDifficult(int level) override;
    /// Stores the tilt direction (-1, 0 or 1).
    void Rotate(float direction) override;
    float Direction() const { return direction_; }

    /// Begins the tremble loop unless one runs (the player's car does at each restart and revive).
    void BeginShake();
    /// A tremble loop runs. It reads false again once the loop stopped, also when the engine stopped
    /// it with the car object (a car that died shaking).
    bool Shaking() const { return shake_.IsRunning(); }

    engine::Rigidbody2D* Body() const { return body_.Get(); }
    bool IsConfigured() const { return isConfigured_; }

    void FixedUpdate() override;

protected:
    void onModuleEnable() override;
    void onModuleDisable() override {}
    void onModuleInited() override {}

private:
    void BuildHubs();
    void CollectSprings();
    engine::Routine Shake();
    engine::Routine Upright();

    engine::Ref<engine::Rigidbody2D> body_;
    float direction_ = 0.0f;
    bool up_ = true;
    int difficult_ = 1;
    bool isConfigured_ = false;
    bool isAI_ = false;
    engine::RoutineHandle shake_;
    engine::RoutineHandle upright_;
};
