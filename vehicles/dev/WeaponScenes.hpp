#pragma once
// The weapons' developer scenes, registered by the game; the player's menus never lead to them.
//
//   "TestGun"     a gun that fires a stream of flames through the fragment stepper
//   "WeaponTest"  a test road with a module car: throw each bomb onto a pile of crates behind it,
//                 drive under floating rubies with the magnet on, through a cage, the car gun
//                 against an enemy car coming the other way, and a level turret

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/imgui/ImGuiLayer.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

/// Registers "TestGun" and "WeaponTest".
void RegisterVehicleWeaponScenes(engine::SceneManager& scenes);

/// Fires a flame from `muzzlePoint` every 0.05 seconds of game time through the fragment stepper,
/// along the line from its own object to the muzzle, with `force`, `life` and `grav`; a flame that
/// strikes something asks the pool for the star effect exp22 where it landed.
class TestGun : public engine::Component {
public:
    engine::Ref<engine::SceneObject> muzzlePoint;
    float force = 10.0f;
    float life = 3.0f;
    float grav = 1.0f;

    static constexpr float kInterval = 0.05f;

    void Start() override;

private:
    engine::Routine shoting();
};

/// A stand-in for the race in the weapon test scene: it hands out the scene's car to the turrets,
/// takes the pickups and counts the rubies, and passes obstacle hits to the car's health.
class WeaponTestRace : public engine::Component, public RaceCalls {
public:
    engine::Ref<engine::SceneObject> car;
    int rubies = 0;

    void Awake() override;
    void OnDestroy() override;

    void HitMainCar(float damage) override;
    bool isStarted() const override { return true; }
    void Collect(enItem item, int amount) override;
    void CollectTicket(int x) override;
    engine::SceneObject* p_car() const override { return car.Get(); }
};

/// The weapon test's panel and driver: buttons to drive, throw each bomb kind, switch the magnet
/// and the car gun, and a log line each time a ruby is taken or a crate breaks.
class WeaponTestPanel : public engine::GuiBehaviour {
public:
    /// Button size and the first button's top-left corner, in screen pixels; buttons sit in two
    /// rows, 130 pixels apart.
    static constexpr float kButtonWidth = 120.0f;
    static constexpr float kButtonHeight = 35.0f;
    static constexpr float kColumn = 130.0f;
    static constexpr float kRow = 45.0f;

    ModuleCar car;
    engine::Ref<engine::SceneObject> magnet;
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<engine::SceneObject> bombSpawner;
    std::vector<engine::Ref<engine::SceneObject>> crates;
    engine::Ref<WeaponTestRace> race;
    int rubyCount = 0;
    bool driving = false;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    /// Throws one pooled bomb of `kind` (0 to 5) back and up from the spawner, as the player's car
    /// does.
    void Throw(int kind);
    /// Drives on, or stops with the wheels locked.
    void Drive(bool on);
    void ToggleMagnet();
    void ToggleGun();

private:
    void Report();
    /// Sets up the enemy car ahead once the car comes near.
    void ReleaseEnemies();
    int CratesBroken() const;

    bool enemyCame_ = false;
    int reportedRubies_ = -1;
    int reportedCrates_ = -1;
};
