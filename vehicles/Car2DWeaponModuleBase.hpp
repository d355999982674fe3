#pragma once
// The launcher: throws a physics object from a point with the car's velocity and a launch force,
// reports the shot and counts it off its ammunition gauge. A turret uses one only to pick the
// nearest registered target in range.

#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "vehicles/Barrel.hpp"
#include "vehicles/Car2DModuleBase.hpp"

namespace engine {
class Rigidbody2D;
class SceneObject;
}  // namespace engine

class Car2DWeaponModuleBase : public Car2DModuleBase {
public:
    /// The muzzle: the object whose body lends its velocity to each shot.
    engine::Ref<engine::SceneObject> Body;
    /// Targeting range of Target().
    float Distance = 40.0f;
    /// Launch force used when a shot gives none.
    float StartPower = 400.0f;
    /// Filled from the tuning; nothing reads it.
    float PauseTime = 1.0f;
    /// Told the object of every launched body.
    std::function<void(engine::SceneObject&)> ShootCallback;
    /// Registered targets (doubles allowed).
    TransformList Targets;

    /// The ammunition gauge, added to the car object on first use.
    Barrel& _Barrel();

    void Init(engine::SceneObject& muzzle, std::function<void()> changed,
              std::function<void(engine::SceneObject&)> shot);
    /// The enemy set-up; a rocket kind below 0 only empties the gauge. The radius is not used. An
    /// enemy launcher aims at nothing, so it runs no routine of its own while on.
    void InitAI(engine::SceneObject& body, int rocketKind, float radius, engine::SceneObject& car,
                std::function<void()> changed);
    /// Adds whole shots, clamped, only while the gauge is on.
    void Increase(int count);
    void AddTarget(engine::SceneObject& target);
    /// Removes the first entry of `target`.
    void RemoveTarget(const engine::SceneObject& target);
    /// The nearest registered target within Distance in the x-y plane (ties keep the earlier); null
    /// when none is in range.
    engine::SceneObject* Target();

    /// One shot: places `body` at the muzzle point, shows it, gives it the muzzle's velocity and
    /// pushes it by direction x force (StartPower when none is given). Nothing while off, not set
    /// up or out of ammunition.
    void Fire(engine::Rigidbody2D& body, engine::Vec2 muzzle, engine::Vec2 direction,
              std::optional<float> force = std::nullopt);
    /// A volley: each body in order, 1 / shotsPerSecond seconds apart.
    engine::RoutineHandle Fire(std::vector<engine::Ref<engine::Rigidbody2D>> bodies, int shotsPerSecond,
                               engine::Vec2 muzzle, engine::Vec2 direction,
                               std::optional<float> force = std::nullopt);

protected:
    void onModuleEnable() override;
    void onModuleDisable() override;
    void onModuleInited() override {}

private:
    engine::Routine Volley(std::vector<engine::Ref<engine::Rigidbody2D>> bodies, int shotsPerSecond,
                           engine::Vec2 muzzle, engine::Vec2 direction, std::optional<float> force);

    engine::Ref<Barrel> _barrel;
    engine::Ref<engine::SceneObject> newTarget;
    engine::Ref<engine::SceneObject> MainCar;
};
