/*
 * Assembles a car from code as a root object with the outline, body and modules, and one child
 * object per wheel. BuildModuleCar makes the physics parts first, because the modules are
 * initialised with those bodies, then copies tuning, initialises the modules and switches them on
 * last. Player and enemy share the assembly and differ in layer, tags, module types and set-up
 * calls. The returned ModuleCar only refers to the root, wheels and modules, which live in the
 * scene.
 */
#include "vehicles/ModuleCar.hpp"

#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

constexpr const char* kSprites = "cars";
/// Difficulty level every enemy's modules are set up with.
constexpr int kEnemyLevel = 1;

// The sprite gets its own child object so that its scale stays off the parent, which carries the
// collider and the wheels.
void AddSprite(engine::SceneObject& parent, const std::string& sprite, float scale, int order) {
    engine::SceneObject& look = engine::CreateObject("Sprite", &parent.GetTransform());
    look.GetTransform().SetLocalScale({scale, scale, 1.0f});
    look.AddComponent<engine::SpriteRenderer>(kSprites, sprite).SetSortingOrder(order);
}

engine::Rigidbody2D& AddBody(engine::SceneObject& obj, int group) {
    auto& body = obj.AddComponent<engine::Rigidbody2D>();
    body.SetCollisionGroup(group);
    body.SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
    return body;
}

}  // namespace

// Counts up from 1 through one static shared by all callers: the first car gets 1, the second 2,
// and 0 is never handed out.
int NextCarCollisionGroup() {
    static int group = 0;
    return ++group;
}

ModuleCarShape ModuleCarShape::Player() {
    ModuleCarShape s;
    // Traced from the sprite player_body drawn at 2.2 times its size.
    s.outline = {{-2.33f, 0.51f}, {-0.53f, 0.68f}, {0.0f, 1.39f},   {1.28f, 1.39f},
                 {1.94f, 0.64f},  {2.33f, 0.51f},  {2.46f, 0.11f},  {2.42f, -0.24f},
                 {2.2f, -0.42f},  {-2.2f, -0.42f}, {-2.42f, -0.24f}};
    s.wheels = {{-1.41f, -0.92f}, {1.41f, -0.92f}};
    s.wheelRadius = 0.8f;
    s.bodySprite = "player_body";
    s.bodySpriteScale = 2.2f;
    // Follows the wheel radius at 2.5 to 1: radius 0.8 gives 2.0 here, and the enemy's 0.7 gives
    // 1.75. Change the two together, or the picture no longer fits the collider.
    s.wheelSpriteScale = 2.0f;
    return s;
}

ModuleCarShape ModuleCarShape::Enemy() {
    ModuleCarShape s;
    // Traced from the sprite enemy_body drawn at 2.2 times its size.
    s.outline = {{-2.38f, 0.53f}, {-1.98f, 0.92f}, {-1.1f, 1.01f},   {-0.53f, 1.58f},
                 {1.1f, 1.58f},   {1.67f, 0.97f},  {2.29f, 0.84f},   {2.42f, 0.44f},
                 {2.38f, -0.26f}, {2.16f, -0.44f}, {-2.16f, -0.44f}, {-2.38f, -0.22f}};
    // The wheels reach below the outline: the centre at -0.89 less the radius 0.7 puts their
    // lowest point at -1.59, while the body ends at -0.44.
    s.wheels = {{-1.28f, -0.89f}, {1.45f, -0.89f}};
    s.wheelRadius = 0.7f;
    s.bodySprite = "enemy_body";
    s.bodySpriteScale = 2.2f;
    s.wheelSpriteScale = 1.75f;
    return s;
}

// An entry is null where the car has no such module, as with an enemy's weapon, so whoever takes
// the set must expect null.
CarsValues::Modules ModuleCar::Modules() const {
    return {engine.Get(), suspension.Get(), power.Get(), health.Get(), weapon.Get()};
}

void ModuleCar::SetEnabled(bool on) const {
    const CarsValues::Modules m = Modules();
    for (Car2DModuleBase* module :
         std::initializer_list<Car2DModuleBase*>{m.power, m.health, m.engine, m.suspension, m.weapon}) {
        if (module) module->moduleEnabled(on);
    }
}

ModuleCar BuildModuleCar(std::span<const CarsValues::StartData> tuning, engine::Vec2 at, ModuleCarRole role,
                         const ModuleCarShape& shape, int direction) {
    const bool player = role == ModuleCarRole::Player;
    const int layer = player ? GameLayers::Car() : GameLayers::EnemyCar();
    const int group = NextCarCollisionGroup();

    engine::SceneObject& root = engine::CreateObject(player ? "ModuleCar" : "ModuleEnemy");
    root.SetTag(player ? "CarMain" : "CarEnemy");
    root.SetLayer(layer);
    root.GetTransform().SetPosition(at);
    root.AddComponent<engine::PolygonCollider2D>().SetPoints(shape.outline);
    engine::Rigidbody2D& body = AddBody(root, group);
    AddSprite(root, shape.bodySprite, shape.bodySpriteScale, 0);

    ModuleCar car;
    car.root = root;
    // The chassis comes first and the wheels follow in shape order. The power module is given this
    // full list, while the engine and suspension get car.wheels, without the chassis.
    BodyList bodies{engine::Ref<engine::Rigidbody2D>(body)};
    for (std::size_t i = 0; i < shape.wheels.size(); ++i) {
        engine::SceneObject& wheel = engine::CreateObject("Wheel_" + std::to_string(i), &root.GetTransform());
        if (player) wheel.SetTag("CarMainChild");
        wheel.SetLayer(layer);
        wheel.GetTransform().SetLocalPosition(shape.wheels[i]);
        wheel.AddComponent<engine::CircleCollider2D>().SetRadius(shape.wheelRadius);
        car.wheels.emplace_back(AddBody(wheel, group));
        bodies.push_back(car.wheels.back());
        AddSprite(wheel, shape.wheelSprite, shape.wheelSpriteScale, 1);
    }

    auto& engineModule = root.AddComponent<Car2DEngineModuleBase>();
    auto& suspension = root.AddComponent<Car2DSuspensionModuleBase>();
    Car2DPowerModuleBase& power =
        player ? static_cast<Car2DPowerModuleBase&>(root.AddComponent<Car2DTurboModule>())
               : root.AddComponent<Car2DPowerModuleBase>();
    Car2DHealthModuleBase& health =
        player ? static_cast<Car2DHealthModuleBase&>(root.AddComponent<Car2DHealthModule>())
               : root.AddComponent<Car2DHealthModuleBase>();
    car.engine = engineModule;
    car.suspension = suspension;
    car.power = power;
    car.health = health;

    if (player) {
        auto& weapon = root.AddComponent<Car2DWeaponModuleBase>();
        car.weapon = weapon;
        // Only the first record counts for the player. With no record the modules keep the values
        // they were created with.
        if (!tuning.empty()) CarsValues::CopyPlayerStart(tuning.front(), car.Modules());
        suspension.Init(body, car.wheels);
        engineModule.Init(car.wheels);
        health.Init({}, {});
        power.Init(bodies, {});
        // Starts the car with a full barrel; done after Init, so the maximum is the one in force
        // once the module is set up.
        power._Barrel().Value(power._Barrel().MaxValue);
        weapon.Init(root, {}, {});
    } else {
        // CopyEnemy needs somewhere to put the AI part of a record. The modules are set up without
        // it, so it lasts only for this branch.
        CarsValues::AISettings ai;
        if (!tuning.empty()) CarsValues::CopyEnemy(tuning.front(), car.Modules(), ai);
        suspension.InitAI(body, car.wheels, kEnemyLevel);
        engineModule.InitAI(car.wheels, kEnemyLevel);
        health.Init({}, {});
        power.InitAI(bodies, {}, kEnemyLevel);
        engineModule.Dir = direction;
        power.Dir = direction;
        engineModule.Break(false);
        // Record 0 went in before the set-up, so this starts at 1. With three records, 1 and then
        // 2 are copied over the initialised modules, and a field both of them write keeps the
        // value from 2.
        for (std::size_t i = 1; i < tuning.size(); ++i) CarsValues::CopyEnemy(tuning[i], car.Modules(), ai);
    }
    // Comes last, so that no module is switched on before all of them are tuned and initialised.
    car.SetEnabled(true);
    return car;
}
