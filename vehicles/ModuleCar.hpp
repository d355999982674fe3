#pragma once
// A whole car made of the modules from a tuning record, in code: a body with an outline, wheels
// below it, hubs, springs and sliders from the suspension, and the engine, suspension, turbo,
// health and (for the player) bomb launcher set up the way the player's car or an enemy sets them
// up. Tests, developer scenes and benchmarks assemble their cars with it.

#include <span>
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "vehicles/Car2DModuleBase.hpp"
#include "vehicles/CarsValues.hpp"

namespace engine {
class SceneObject;
}

class Car2DEngineModuleBase;
class Car2DSuspensionModuleBase;
class Car2DPowerModuleBase;
class Car2DHealthModuleBase;
class Car2DWeaponModuleBase;

/// The look and the outline of a module car, in world units.
struct ModuleCarShape {
    /// The body's collision outline in its local space.
    std::vector<engine::Vec2> outline;
    /// Wheel centres in the body's local space, rear first.
    std::vector<engine::Vec2> wheels;
    float wheelRadius = 0.8f;
    /// Sprites of data/sprites/cars and the scale they are drawn at.
    std::string bodySprite;
    float bodySpriteScale = 1.0f;
    std::string wheelSprite = "wheel";
    float wheelSpriteScale = 1.0f;

    /// The red car, facing right.
    static ModuleCarShape Player();
    /// An enemy monster, facing left.
    static ModuleCarShape Enemy();
};

enum class ModuleCarRole { Player, Enemy };

/// A built car. The modules live on the root object.
struct ModuleCar {
    engine::Ref<engine::SceneObject> root;
    BodyList wheels;
    engine::Ref<Car2DEngineModuleBase> engine;
    engine::Ref<Car2DSuspensionModuleBase> suspension;
    /// A Car2DTurboModule on the player's car.
    engine::Ref<Car2DPowerModuleBase> power;
    /// A Car2DHealthModule on the player's car.
    engine::Ref<Car2DHealthModuleBase> health;
    /// The player's bomb launcher; none on an enemy.
    engine::Ref<Car2DWeaponModuleBase> weapon;

    /// The modules for the tuning copy tables.
    CarsValues::Modules Modules() const;
    /// Switches every module on or off.
    void SetEnabled(bool on) const;
};

/// A collision group no car has yet. Each car takes one for all its parts, so they never collide
/// with each other but do with every other car.
int NextCarCollisionGroup();

/// Builds a car with its body at `at` and switches its modules on. The player's car takes
/// one start record; an enemy takes its records in order ("AIStartValue", then its kind's), the
/// first before its modules' set-up and the others after it, and drives in `direction` (1 toward +x,
/// -1 toward -x). Every part shares a collision group of its own car.
ModuleCar BuildModuleCar(std::span<const CarsValues::StartData> tuning, engine::Vec2 at, ModuleCarRole role,
                         const ModuleCarShape& shape, int direction = 1);
