#pragma once
// The player's car: one component on the root of a car template "Car_Player_<id>". It owns the
// car's modules, turns the race's inputs into module calls every frame (the car always
// accelerates; the player tilts, boosts and drops bombs), bites enemy cars and obstacles through
// its bite sensor, dies in a burst of debris and is revived by the race. Its events tell the HUD
// every change of health, turbo, bombs and the two bonus pools, and its death. The garage sets the
// same component up in the shop state to show the car and preview upgrades and gadgets.

#include <functional>
#include <optional>
#include <vector>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "vehicles/Car2DModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class Rigidbody2D;
class SceneObject;
class Transform;
}  // namespace engine

class Car2DEngineModuleBase;
class Car2DHealthModule;
class Car2DGadgetsModule;
class Car2DSuspensionModuleBase;
class Car2DTurboModule;
class Car2DWeaponModuleBase;
class Car2DAnimatorSkiner;
class CarRespawner;
class EatSensor;

class Car2DController : public engine::Component, public ICarControlls {
public:
    using CarInfo = Progress::Shop::CarInfo;
    using DieDelegate = engine::Event<>;
    using ValueChangedDelegate = engine::Event<float>;

    /// Bite: damage sent to what is bitten, and seconds of game time between bites.
    static constexpr int kBite = 50;
    static constexpr float kEatDelay = 0.3f;
    /// The turret mounts a car template carries: the premium turret and the drill gun.
    static constexpr const char* kTurel = "Turel";
    static constexpr const char* kDrillTurel = "turel_2";
    static constexpr const char* kBombSpawner = "BombSpawner";

    /// Raised after the car died.
    DieDelegate OnDie;
    /// Health value over maximum.
    ValueChangedDelegate OnHeathChanged;
    /// Turbo value over maximum.
    ValueChangedDelegate OnTurboChanged;
    /// The bomb count itself.
    ValueChangedDelegate OnWeaponChanged;
    /// Bonus-health pool over the health maximum.
    ValueChangedDelegate OnBoostHealthChanged;
    /// Bonus-turbo pool over the turbo maximum.
    ValueChangedDelegate OnBoostTurboChanged;

    /// While true, health changes are neither reported nor fatal (a distance mission reached).
    bool AnDeath = false;
    /// The bomb count at the moment of death, given back by Respawn.
    float preDieBombNum = 0.0f;
    /// Tilt input written by the race: -1, 0 or +1.
    float rotationUse = 0.0f;
    /// Turbo input written by the race (held).
    bool turboUse = false;
    /// Told every frame whether the turbo and the bomb buttons can be used.
    std::function<void(bool)> turboAvailable;
    std::function<void(bool)> fireAvailable;
    /// Bomb kind thrown: the pooled template "Bomb_<bombType>", 0 to 5.
    int bombType = 0;

    // The modules, each added to the car object on first use.
    Car2DEngineModuleBase& EngineModule();
    Car2DHealthModule& HealthModule();
    Car2DGadgetsModule& GadgetModule();
    Car2DSuspensionModuleBase& SuspensionModule();
    Car2DTurboModule& TurboModule();
    Car2DWeaponModuleBase& BombModule();
    Car2DAnimatorSkiner& AnimationSkiner();

    /// The full set-up from the garage record of the car; in the shop state without bite and
    /// respawner.
    void Init(const CarInfo& car);
    /// A new run of the same car object: shown, values applied again, gauges full, upright.
    void Restart(const CarInfo& car);
    /// The revive after a continue: where it died, with the bombs it had, without its shield.
    void Respawn(const CarInfo& car);
    void SetCallbackControll(std::function<void(bool)> turbo, std::function<void(bool)> fire);

    /// The car's own switch (not the component's): every module on or off, in a fixed order.
    bool Enabled() const { return _enabled; }
    void Enabled(bool value);
    /// Freezes (true) or frees every body of the car, inactive parts included; refused with a
    /// warning before the suspension is set up.
    bool isKinematic() const { return _isKinematic; }
    void isKinematic(bool value);

    void Accelerate(float direction) override;
    void Rotate(float direction) override;
    void Turbo(bool Use) override;
    void Jump(bool /*Use*/) override {}
    /// Throws one bomb while the launcher is on and holds one.
    void Fire() override;
    /// Fills a bonus pool of that percent of the gauge maximum over a third of a second.
    void AddExtraTurbo(float percent);
    void AddExtraHealth(float percent);
    /// What a pickup does to the car, with its sound and sparkle: Health heals `amount`, Nitro adds
    /// `amount` of turbo (with the gauge nearly empty it first stops a turbo in use), Rocket adds
    /// bombs, Flip adds turbo; other kinds change nothing here. For a Nitro that stopped the turbo,
    /// returns whether the turbo was in use then; nothing otherwise.
    std::optional<bool> TakePickup(RaceCalls::enItem item, int amount);

    /// Shows or hides the premium turret (the garage calls them too).
    void ShowTurel();
    void HideTurel();
    /// The drill gun: with it bought and the premium turret not equipped, "turel_2" in place of
    /// "Turel".
    void TryShowGun(const CarInfo& car);

    /// The wheel bodies: the nearest body of every active solid circle collider; found once.
    const BodyList& WheelsRigitbodies();
    /// Every body among the car's active parts (the turbo pushes them all).
    BodyList BodyRegitBodyes() const;
    /// Objects of the active solid circle colliders that carry their own body.
    TransformList WheelsTransforms() const;
    /// Empties the six events.
    void ClearEventListeners();

    /// The bite sensor's handler: bites an enemy car or an obstacle, at most once per kEatDelay.
    void Eating(engine::SceneObject& touched);
    bool CanEat() const { return can_eat; }
    /// Throws the car's debris, plays the crash and switches the car off and hides it.
    void Death();

    void Start() override;
    void Update() override;
    void OnDestroy() override { ClearEventListeners(); }

private:
    /// The start values "CarStartValue_<id>" into the modules.
    void LoadStartValues(const CarInfo& car);
    void SetCarUpgrades(const CarInfo& car);
    void SetCarParams(const CarInfo& car);
    /// Logs the run's car as it was set up: its health and turbo maxima and its bombs.
    void LogSetUp();
    void UpdateKeys();
    void FindRam();
    engine::Routine EatDelay();
    /// Every turret mount below the car, inactive ones included.
    std::vector<engine::SceneObject*> Turrets() const;
    CarRespawner* Respawner();
    engine::Transform& BombSpawner();
    CarsValues::Modules Modules();
    void StopTurboSound();

    void HealthChanged();
    void TurboChanged();
    void WeaponChanged();
    void BoostHealthChanged();
    void BoostTurboChanged();
    void BombDropped(engine::SceneObject& bomb);

    engine::Ref<Car2DEngineModuleBase> _enginemodule;
    engine::Ref<Car2DHealthModule> _healthmodule;
    engine::Ref<Car2DGadgetsModule> _gadgetmodule;
    engine::Ref<Car2DSuspensionModuleBase> _suspensionmodule;
    engine::Ref<Car2DTurboModule> _turbomodule;
    engine::Ref<Car2DWeaponModuleBase> _bombmodule;
    engine::Ref<Car2DAnimatorSkiner> _animationSkiner;
    BodyList wheelsrigitbodyes;
    bool wheelsFound_ = false;
    engine::Ref<engine::SceneObject> _bmbtr;
    bool _isKinematic = true;
    bool _enabled = false;
    engine::Ref<CarRespawner> respawner;
    engine::Ref<EatSensor> Eat;
    bool respawn = false;
    bool can_eat = true;
    // Set while our looping turbo sound plays, so the frames in between make no sound calls.
    bool turboSounding_ = false;
};
