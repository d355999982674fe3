/*
 * Runs the player's car through its whole life: set-up, driving each frame, pickups, bites, death
 * and revive. Init wires the modules' callbacks to this class; Restart and Respawn both go through
 * SetCarParams, which reloads the start values, applies the garage's upgrades and refills turbo
 * and health. While enabled, Update turns the stored inputs rotationUse and turboUse into module
 * calls. Gauge changes come back through the callbacks and go out as events, and an empty health
 * gauge leads to Death. The respawn flag tells the shared set-up code a revive from a new run.
 */
#include "vehicles/Car2DController.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/Game.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/CachedModule.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/CarRespawner.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/weapons/BombLogic.hpp"

namespace {

constexpr const char* kTurboSound = "gfx_turbo_01_sn";
constexpr float kTurboVolume = 1.5f;
constexpr const char* kBombFuseSound = "gfx_bomb_01_sn";
constexpr const char* kBombThrowSound = "gfx_bomb_02_sn";
constexpr const char* kCrashSound = "crash_car_01_sn";
constexpr const char* kBiteSound = "actor_bite_01";
constexpr const char* kHealthPickupSound = "bns_health_pickup_sn";
constexpr const char* kTurboPickupSound = "bns_turbo_pickup_sn";
constexpr const char* kBombPickupSound = "bns_bomb_pickup_sn";
/// A turbo pickup on a gauge below this stops a turbo in use.
constexpr float kTurboPickupStop = 0.5f;

// Indexed by bombType, so it needs kMaxBombType + 1 entries; the clamps in Init and SetCarParams
// keep the index between 0 and 5.
constexpr std::array<const char*, 6> kBombs = {"Bomb_0", "Bomb_1", "Bomb_2", "Bomb_3", "Bomb_4", "Bomb_5"};
constexpr int kMaxBombType = 5;
/// Bombs leave the car backwards and up, with the launcher's start power.
constexpr engine::Vec2 kThrow{-1.0f, 1.0f};
constexpr float kBombScale = 2.0f;

/// The harvester, and the tank whose premium wheels add torque per wheel beyond three.
constexpr int kHarvester = 2;
constexpr int kTank = 1;
constexpr float kPremiumFriction = 1.25f;
constexpr float kBounciness = 0.5f;
/// Premium turbo: a quarter more gauge.
constexpr float kPremiumTurboShare = 0.25f;
constexpr int kPremiumSkin = 6;
constexpr int kFullSkin = 5;
/// Premium slots of the garage record.
constexpr std::size_t kPremiumWheels = 1;
constexpr std::size_t kPremiumTurboSlot = 2;
constexpr std::size_t kPremiumTurret = 3;
// Indexes the list of bought gadgets, not the premium list, so having the same value as
// kPremiumTurret is no clash.
constexpr std::size_t kShieldSlot = 3;
/// Where a missing bomb spawner is made, and the turret's place on the harvester.
constexpr engine::Vec3 kSpawner{-0.58f, 0.58f, 0.0f};
constexpr engine::Vec3 kHarvesterSpawner{-0.8f, 0.8f, 0.0f};
constexpr engine::Vec3 kHarvesterTurret{0.0f, 0.4f, 0.0f};
constexpr engine::Vec3 kShieldOffset{-0.141f, 0.0f, 0.0f};

/// A gauge below this is empty for the buttons.
constexpr float kAvailable = 0.05f;

/// The wreck: five heavy panels thrown by these forces, five light parts in scripted flight.
constexpr std::array<engine::Vec2, 5> kPanelForces = {
    {{-10.0f, 15.0f}, {0.0f, 20.0f}, {10.0f, 10.0f}, {15.0f, 15.0f}, {-15.0f, 20.0f}}};
constexpr float kDebrisLife = 5.0f;
constexpr int kPartAngleMin = -60;
constexpr int kPartAngleMax = 119;
constexpr int kPartForceMin = 3;
constexpr int kPartForceMax = 9;
constexpr float kPartGravity = 0.2f;

// A record shorter than the slot asked for counts as not bought, so lists of any length can be
// passed.
bool Flag(const std::vector<bool>& flags, std::size_t slot) {
    return slot < flags.size() && flags[slot];
}

const engine::MessageId& ChangeHealthMessage() {
    static const engine::MessageId id = engine::Msg("ChangeHealth");
    return id;
}

const engine::MessageId& OnHitMessage() {
    static const engine::MessageId id = engine::Msg("OnHit");
    return id;
}

}  // namespace

// ---- modules ------------------------------------------------------------------------------------

Car2DEngineModuleBase& Car2DController::EngineModule() {
    return CachedModule(_enginemodule, Owner());
}
Car2DHealthModule& Car2DController::HealthModule() {
    return CachedModule(_healthmodule, Owner());
}
Car2DGadgetsModule& Car2DController::GadgetModule() {
    return CachedModule(_gadgetmodule, Owner());
}
Car2DSuspensionModuleBase& Car2DController::SuspensionModule() {
    return CachedModule(_suspensionmodule, Owner());
}
Car2DTurboModule& Car2DController::TurboModule() {
    return CachedModule(_turbomodule, Owner());
}
Car2DWeaponModuleBase& Car2DController::BombModule() {
    return CachedModule(_bombmodule, Owner());
}
Car2DAnimatorSkiner& Car2DController::AnimationSkiner() {
    return CachedModule(_animationSkiner, Owner());
}

CarsValues::Modules Car2DController::Modules() {
    // Filled by position, so the order here must follow the fields of CarsValues::Modules. The
    // gadget module is not part of it and is set up separately in SetCarUpgrades.
    return {&EngineModule(), &SuspensionModule(), &TurboModule(), &HealthModule(), &BombModule()};
}

CarRespawner* Car2DController::Respawner() {
    // Taken when the car first runs; the race may set the car up before that.
    if (!respawner) {
        if (auto* found = GetComponent<CarRespawner>()) respawner = engine::Ref<CarRespawner>(*found);
    }
    return respawner.Get();
}

void Car2DController::Start() {
    Respawner();
}

// ---- set-up -------------------------------------------------------------------------------------

void Car2DController::LoadStartValues(const CarInfo& car) {
    // Car 0 stands in for a car without start data. If car 0 has none either, nothing is copied
    // and the modules keep the values they already had.
    auto data = CarsValues::StartData::GetCarSettings(false, car.id);
    if (!data && car.id != 0) {
        engine::Debug::LogError("Car2DController: car " + std::to_string(car.id) +
                                " takes the start values of car 0");
        data = CarsValues::StartData::GetCarSettings(false, 0);
    }
    if (data) CarsValues::CopyPlayerStart(*data, Modules());
}

void Car2DController::Init(const CarInfo& car) {
    AnDeath = false;
    // The start values go in first because the upgrades applied further down scale or replace
    // them.
    LoadStartValues(car);
    AnimationSkiner().Init();
    engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    if (body) {
        SuspensionModule().Init(*body, WheelsRigitbodies());
    } else {
        engine::Debug::LogError("Car2DController: the car " + Owner().Name() + " has no body");
    }
    EngineModule().Init(WheelsRigitbodies());
    // These callbacks capture this, so they are valid only as long as the controller lives. They
    // are the way gauge changes reach HealthChanged, TurboChanged and the others, which raise the
    // public events.
    HealthModule().Init([this](float percent) { AnimationSkiner().DamageHull(percent); },
                        [this] { HealthChanged(); });
    HealthModule().boosterCallback = [this] { BoostHealthChanged(); };
    TurboModule().Init(BodyRegitBodyes(), [this] { TurboChanged(); });
    TurboModule().boosterCallback = [this] { BoostTurboChanged(); };
    TurboModule()._Barrel().Value(TurboModule()._Barrel().MaxValue);
    BombModule().Init(
        Owner(), [this] { WeaponChanged(); }, [this](engine::SceneObject& bomb) { BombDropped(bomb); });
    // Has to be cleared before SetCarUpgrades, which would otherwise take this set-up for a revive
    // and remove the shield.
    respawn = false;
    SetCarUpgrades(car);
    // Set before LogSetUp, which uses it as an index into kBombs.
    bombType = std::clamp(Progress::shop().Car().weaponActLev, 0, kMaxBombType);
    if (Game::currentState() != Game::gameState::Shop) {
        FindRam();
        if (CarRespawner* r = Respawner()) r->CheckLayers();
        LogSetUp();
    }
}

void Car2DController::LogSetUp() {
    // What the garage bought shows here: a run's car with its gauges and its bombs.
    engine::Debug::Log("Car " + std::to_string(Progress::shop().activeCar) + " set up: health " +
                       std::to_string(std::lround(HealthModule()._Barrel().MaxValue)) + ", turbo " +
                       std::to_string(std::lround(TurboModule()._Barrel().MaxValue)) + ", bombs " +
                       kBombs[static_cast<std::size_t>(bombType)]);
}

// Works on the values the modules hold at the moment, so LoadStartValues is called before it. Car
// 0 gets its upgrade levels from the table, while other cars only get the full engine and turbo
// skins; the premium parts and gadgets that follow apply to both.
void Car2DController::SetCarUpgrades(const CarInfo& car) {
    Car2DAnimatorSkiner& skins = AnimationSkiner();
    if (car.id != 0) {
        skins.ChangeEngine(kFullSkin, true);
        skins.ChangeTurbo(kFullSkin, true);
    } else if (const auto table = CarsValues::Data::GetCarSettings(0)) {
        CarsValues::CopyUpgrades(*table, car, Modules());
        if (car.healthActLev > 0) skins.ChangeHull(car.healthActLev, true);
        if (car.engineActLev > 0) skins.ChangeEngine(car.engineActLev, true);
        if (car.turboActLev > 0) skins.ChangeTurbo(car.turboActLev, true);
        if (car.wheelsActLev > 0) skins.ChangeWheels(car.wheelsActLev, true);
    }

    if (Flag(car.premiumEquipped, kPremiumWheels)) {
        engine::Debug::Log("Wheels equiped True");
        Car2DSuspensionModuleBase& suspension = SuspensionModule();
        suspension.SetFrictionCoeficient(suspension.WheelsFriction * kPremiumFriction, kBounciness);
        skins.ChangeWheels(kPremiumSkin, true);
        if (car.id == kTank) {
            // Torque for every wheel beyond three, but never less than the car's own: a car of three
            // wheels or fewer would otherwise stop or drive backwards.
            const int wheels = static_cast<int>(WheelsRigitbodies().size());
            // Five wheels give a factor of 2 and six give 3; with three wheels the difference is 0
            // and the factor stays at 1. The product is stored back into Torque, so a second pass
            // without reloading the start values would multiply it again.
            EngineModule().Torque *= static_cast<float>(std::max(1, wheels - 3));
        }
    } else {
        // Taking the premium wheels off in the garage shows the wheels of the car's level again.
        skins.ChangeWheels(car.id == 0 ? std::clamp(car.wheelsActLev, 0, kFullSkin) : 0, true);
    }

    if (Flag(car.premiumEquipped, kPremiumTurboSlot)) {
        skins.ChangeTurbo(kPremiumSkin, true);
        const float max = TurboModule()._Barrel().MaxValue;
        // The module takes the new size in hundreds: a maximum of 200 becomes (200 + 50) / 100 =
        // 2.5. Any turbo upgrade of car 0 is already in the maximum read here, so the extra
        // quarter counts on top of it.
        TurboModule().UpdateModuleValue((max + max * kPremiumTurboShare) / 100.0f);
    }

    if (Flag(car.premiumEquipped, kPremiumTurret)) {
        ShowTurel();
    } else {
        HideTurel();
    }
    // Comes after the premium turret has been shown or hidden, because it then switches the same
    // mounts over to the drill gun when that one is owned.
    TryShowGun(car);

    // A copy is brought to exactly kSlots entries, so the shield slot can be indexed below even
    // when the record is shorter, and the car's own record is not changed by a lost shield.
    std::vector<bool> gadgets = car.boughtGadgets;
    gadgets.resize(Car2DGadgetsModule::kSlots);
    Car2DGadgetsModule& module = GadgetModule();
    // The flag is used up here. A caller that still needs to know whether this is a revive must
    // read it beforehand, as SetCarParams does.
    if (respawn) {
        // A shield used up or lost in this life does not come back until the next run.
        gadgets[kShieldSlot] = false;
        if (engine::SceneObject* shield = module.Shield.Get()) shield->SetActive(false);
        respawn = false;
    }
    module.BoughtGadgets = gadgets;
    module.ActivateGadget(gadgets);
    module.Inited = true;

    if (engine::SceneObject* shield = module.Shield.Get())
        shield->GetTransform().SetLocalPosition(car.id != 0 ? kShieldOffset : engine::Vec3{});
}

// Walks the tree below the car with an explicit stack and collects the objects named as mounts.
// The search does not go below a mount it has found, so one nested inside another is not listed.
std::vector<engine::SceneObject*> Car2DController::Turrets() const {
    std::vector<engine::SceneObject*> out;
    std::vector<engine::Transform*> todo{&GetTransform()};
    while (!todo.empty()) {
        engine::Transform* t = todo.back();
        todo.pop_back();
        for (engine::Transform* child : t->Children()) {
            const std::string& name = child->Object().Name();
            // A gun's own parts are not mounts: its turning barrel may carry the mount's name too.
            if (name == kTurel || name == kDrillTurel) {
                out.push_back(&child->Object());
            } else {
                todo.push_back(child);
            }
        }
    }
    return out;
}

void Car2DController::ShowTurel() {
    const bool harvester = Progress::shop().NowSelectCarNeedForMe == kHarvester;
    for (engine::SceneObject* turret : Turrets()) {
        // Mounts that carry a sprite themselves are left as they are, here and in HideTurel; only
        // the plain holder objects are switched.
        if (turret->GetComponent<engine::SpriteRenderer>()) continue;
        turret->SetActive(true);
        turret->GetTransform().SetLocalPosition(harvester ? kHarvesterTurret : engine::Vec3{});
        if (turret->Name() == kDrillTurel) turret->SetActive(false);
    }
}

void Car2DController::HideTurel() {
    for (engine::SceneObject* turret : Turrets()) {
        if (!turret->GetComponent<engine::SpriteRenderer>()) turret->SetActive(false);
    }
}

void Car2DController::TryShowGun(const CarInfo& car) {
    // The premium turret has priority: with it equipped, or without the drill bought, the mounts
    // stay as ShowTurel or HideTurel left them.
    if (Flag(car.premiumEquipped, kPremiumTurret) || !Progress::shop().BuyedDrill) return;
    const bool harvester = Progress::shop().NowSelectCarNeedForMe == kHarvester;
    for (engine::SceneObject* turret : Turrets()) {
        // Shows the drill mounts and hides the ordinary ones in one pass. Unlike ShowTurel, this
        // also covers mounts that have their own sprite.
        turret->SetActive(turret->Name() == kDrillTurel);
        turret->GetTransform().SetLocalPosition(harvester ? kHarvesterTurret : engine::Vec3{});
    }
}

// The functions are stored and then called on each enabled frame by UpdateKeys with the current
// availability, not just when it changes. An empty function is skipped.
void Car2DController::SetCallbackControll(std::function<void(bool)> turbo, std::function<void(bool)> fire) {
    turboAvailable = std::move(turbo);
    fireAvailable = std::move(fire);
}

// ---- runs and revives ---------------------------------------------------------------------------

void Car2DController::Restart(const CarInfo& car) {
    AnDeath = false;
    preDieBombNum = 0.0f;
    Owner().SetActive(true);
    // Marks a new run before SetCarParams, so the shield is kept if it was bought and the set-up
    // is logged.
    respawn = false;
    SetCarParams(car);
    GetTransform().SetRotation(0.0f);
}

// Revives the car with the bombs it had when it died. The flag is raised before SetCarParams so
// that the shield is taken away, and the car is made active before its parts are set up.
void Car2DController::Respawn(const CarInfo& car) {
    respawn = true;
    Owner().SetActive(true);
    SetCarParams(car);
    if (CarRespawner* r = Respawner()) r->Respawn();
    Barrel& bombs = BombModule()._Barrel();
    // Written after SetCarParams, which loads the start values and upgrades again; the count
    // itself was saved by HealthChanged just before Death.
    bombs.Value(preDieBombNum);
    // Switched off and on again, so the gauge runs after the revive.
    Barrel& turbo = TurboModule()._Barrel();
    turbo.SetEnabled(false);
    turbo.Enable = false;
    turbo.SetEnabled(true);
    turbo.Enable = true;
    engine::Debug::Log("BombModule._Barrel.Value = preDieBombNum; " + std::to_string(bombs.Value()) + " = " +
                       std::to_string(preDieBombNum));
}

void Car2DController::SetCarParams(const CarInfo& car) {
    // Kept in a local because SetCarUpgrades clears respawn before the test further down.
    const bool revive = respawn;
    rotationUse = 0.0f;
    // The suspension keeps the last tilt it was given, and the physics step comes before the next
    // input: a tilt held at the death would spin the revived car onto its roof.
    SuspensionModule().Rotate(0.0f);
    LoadStartValues(car);
    SetCarUpgrades(car);
    StopTurboSound();
    // Boosts left over from the previous life are dropped before the normal gauges are filled.
    HealthModule().HealthBoost(0.0f);
    TurboModule().TurboBoost(0.0f);
    Barrel& turbo = TurboModule()._Barrel();
    // The gauges are filled only after SetCarUpgrades, since upgrades can raise MaxValue; filled
    // earlier, they would start the run below their new maximum.
    turbo.Value(turbo.MaxValue);
    Barrel& health = HealthModule()._Barrel();
    health.Value(health.MaxValue);
    bombType = std::clamp(Progress::shop().Car().weaponActLev, 0, kMaxBombType);
    FindRam();
    if (!revive) LogSetUp();
    std::vector<engine::Rigidbody2D*> bodies;
    Owner().GetComponentsInChildren(bodies);
    for (engine::Rigidbody2D* b : bodies) {
        // Turning stops too: a revived car that kept its spin would land on its roof.
        b->SetVelocity({});
        b->SetAngularVelocity(0.0f);
    }
    // Must come before Turbo(false) below, which returns early while the turbo module is disabled.
    Enabled(true);
    AnimationSkiner().DamageHull(100.0f);
    AnimationSkiner().OnTurbo(false);
    turboUse = false;
    Turbo(false);
    SuspensionModule().BeginShake();
}

// Sets the car's own flag, which gates Update, together with all six modules, so driving and
// gauges stop and start as one.
void Car2DController::Enabled(bool value) {
    _enabled = value;
    BombModule().moduleEnabled(value);
    TurboModule().moduleEnabled(value);
    HealthModule().moduleEnabled(value);
    EngineModule().moduleEnabled(value);
    GadgetModule().Enabled(value);
    SuspensionModule().moduleEnabled(value);
}

void Car2DController::isKinematic(bool value) {
    // Before the suspension is set up the request is refused with a warning, and _isKinematic
    // keeps its old value.
    if (!SuspensionModule().moduleInited()) {
        engine::Debug::LogWarning("You need to init SuspansionModule");
        return;
    }
    _isKinematic = value;
    std::vector<engine::Rigidbody2D*> bodies;
    Owner().GetComponentsInChildren(bodies, true);
    for (engine::Rigidbody2D* b : bodies) b->SetKinematic(value);
}

// ---- driving ------------------------------------------------------------------------------------

void Car2DController::Update() {
    if (_enabled) UpdateKeys();
}

void Car2DController::UpdateKeys() {
    Accelerate(1.0f);
    // Turns the input into a full tilt or none, with the sign reversed: 0.8 gives -1, -0.8 gives
    // 1, and exactly 0.5 still gives 0.
    Rotate(std::fabs(rotationUse) > 0.5f ? -std::copysign(1.0f, rotationUse) : 0.0f);
    Turbo(turboUse);
    if (turboAvailable) {
        const Barrel& turbo = TurboModule()._Barrel();
        // An almost empty turbo still counts as available while it is being restored with time
        // left on the restore.
        turboAvailable(turbo.Value() >= kAvailable || (turbo.Restore && turbo.RestoreTime > 0.0f));
    }
    if (fireAvailable) fireAvailable(BombModule()._Barrel().Value() >= kAvailable);
}

void Car2DController::Accelerate(float direction) {
    EngineModule().Move(direction);
}

void Car2DController::Rotate(float direction) {
    Car2DSuspensionModuleBase& suspension = SuspensionModule();
    if (suspension.moduleEnabled()) suspension.Rotate(direction);
}

// Called each enabled frame with the held state, so it must cope with repeats. The module hears
// about the button even when disabled, but the flame and sound are then left alone. The flame also
// shows for a boost in use, whereas the sound needs the button and a gauge above 0.
void Car2DController::Turbo(bool Use) {
    Car2DTurboModule& turbo = TurboModule();
    turbo.UsePower(Use);
    if (!turbo.moduleEnabled()) return;
    const float value = turbo._Barrel().Value();
    AnimationSkiner().OnTurbo((turbo.isUsed && value > 0.0f) ||
                              (turbo.TurboBoost() > 0.0f && turbo.boostUsed));
    if (Use && value > 0.0f) {
        // Started once per use, not once per frame. If the sound could not be played the flag
        // stays false, and the next frame tries again.
        if (!turboSounding_)
            turboSounding_ =
                Audio::Play(kTurboSound, kTurboVolume * Audio::soundVolume(), true, false).has_value();
    } else {
        StopTurboSound();
    }
}

void Car2DController::StopTurboSound() {
    // Only a sound started by Turbo is stopped, which makes the call harmless when repeated, as in
    // SetCarParams and Death.
    if (!turboSounding_) return;
    turboSounding_ = false;
    Audio::Stop(std::string(kTurboSound));
}

// Looks for the launch point in three steps: the remembered object, a child with the spawner's
// name, then a new child at the fixed place for this car. The result is remembered, so later
// throws skip the search, and it is looked up again if the remembered object is gone.
engine::Transform& Car2DController::BombSpawner() {
    if (engine::SceneObject* spawner = _bmbtr.Get()) return spawner->GetTransform();
    engine::Transform* found = GetTransform().Find(kBombSpawner);
    if (!found) {
        engine::SceneObject& made = engine::CreateObject(kBombSpawner, &GetTransform());
        made.GetTransform().SetLocalPosition(Progress::shop().activeCar == kHarvester ? kHarvesterSpawner
                                                                                      : kSpawner);
        found = &made.GetTransform();
    }
    _bmbtr = engine::Ref<engine::SceneObject>(found->Object());
    return *found;
}

void Car2DController::Fire() {
    Car2DWeaponModuleBase& launcher = BombModule();
    // Any amount above 0 is enough here, although the button's own limit in UpdateKeys is
    // kAvailable.
    if (!launcher.moduleEnabled() || launcher._Barrel().Value() <= 0.0f) return;
    engine::SceneObject* bomb = Pool::instance().GetObject(kBombs[static_cast<std::size_t>(bombType)]);
    // Covers both an empty answer from the pool and an object without a body; either way nothing
    // is thrown and the launcher is not asked to fire.
    engine::Rigidbody2D* body = bomb ? bomb->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) {
        engine::Debug::LogWarning(std::string("Car2DController: no bomb ") +
                                  kBombs[static_cast<std::size_t>(bombType)] + " to throw");
        return;
    }
    // The scale is set on each throw, since a pooled object may come back with whatever scale it
    // last had.
    bomb->GetTransform().SetLocalScale({kBombScale, kBombScale, 0.0f});
    launcher.Fire(*body, BombSpawner().Position().xy(), kThrow);
}

void Car2DController::BombDropped(engine::SceneObject& bomb) {
    BombLogic::instance().bomb(bomb);
    Audio::PlayAsync(kBombFuseSound, Audio::soundVolume(), true);
    Audio::Play(kBombThrowSound);
}

void Car2DController::AddExtraTurbo(float percent) {
    // The argument is a share of the full gauge, not an amount: with a maximum of 200, 25 percent
    // adds 50. AddExtraHealth works the same way.
    TurboModule().LerpFloat(TurboModule()._Barrel().MaxValue / 100.0f * percent);
}

void Car2DController::AddExtraHealth(float percent) {
    HealthModule().LerpFloat(HealthModule()._Barrel().MaxValue / 100.0f * percent);
}

// The result is empty unless a Nitro pickup found the gauge below kTurboPickupStop; it then says
// whether a turbo was running and has been stopped. The caller has to tell an empty result from
// false.
std::optional<bool> Car2DController::TakePickup(RaceCalls::enItem item, int amount) {
    using enItem = RaceCalls::enItem;
    engine::Transform& at = GetTransform();
    std::optional<bool> stopped;
    switch (item) {
        case enItem::Health:
            HealthModule().IncreaseHealth(static_cast<float>(amount));
            Audio::PlayAsync(kHealthPickupSound);
            Pool::Animate(Pool::Bonus::health, at);
            break;
        case enItem::Nitro:
            if (TurboModule()._Barrel().Value() < kTurboPickupStop) {
                // Only a turbo that was in use is stopped: the caller tells the turbo button, or
                // the next tap's release would keep a fresh turbo on.
                stopped = turboUse;
                TurboModule().isUsed = false;
                turboUse = false;
            }
            TurboModule().Increase(static_cast<float>(amount));
            Audio::PlayAsync(kTurboPickupSound);
            Pool::Animate(Pool::Bonus::turbo, at);
            break;
        case enItem::Rocket:
            Audio::PlayAsync(kBombPickupSound);
            Pool::Animate(Pool::Bonus::bomb, at);
            BombModule().Increase(amount);
            break;
        // Adds turbo like Nitro, but leaves a turbo in use running even when the gauge is nearly
        // empty.
        case enItem::Flip:
            Audio::PlayAsync(kTurboPickupSound);
            Pool::Animate(Pool::Bonus::flip, at);
            TurboModule().Increase(static_cast<float>(amount));
            break;
        default:
            break;
    }
    return stopped;
}

// ---- parts --------------------------------------------------------------------------------------

const BodyList& Car2DController::WheelsRigitbodies() {
    // The search runs once and its result is kept, even if it is empty, so wheels added later are
    // not seen. The suspension, the engine and the tank's torque factor all use this same list.
    if (wheelsFound_) return wheelsrigitbodyes;
    wheelsFound_ = true;
    std::vector<engine::CircleCollider2D*> circles;
    Owner().GetComponentsInChildren(circles);
    for (engine::CircleCollider2D* circle : circles) {
        if (circle->IsTrigger()) continue;
        engine::Rigidbody2D* body = circle->Owner().GetComponentInParent<engine::Rigidbody2D>();
        if (!body) continue;
        // Two circles can belong to one body; listing it twice would count it as two wheels in the
        // torque factor.
        const bool listed = std::any_of(wheelsrigitbodyes.begin(), wheelsrigitbodyes.end(),
                                        [&](const auto& ref) { return ref.Get() == body; });
        if (!listed) wheelsrigitbodyes.emplace_back(*body);
    }
    return wheelsrigitbodyes;
}

BodyList Car2DController::BodyRegitBodyes() const {
    std::vector<engine::Rigidbody2D*> bodies;
    Owner().GetComponentsInChildren(bodies);
    return {bodies.begin(), bodies.end()};
}

// Differs from WheelsRigitbodies in that the body must sit on the circle's own object, not on a
// parent, and the list is built afresh on each call.
TransformList Car2DController::WheelsTransforms() const {
    std::vector<engine::CircleCollider2D*> circles;
    Owner().GetComponentsInChildren(circles);
    TransformList out;
    for (engine::CircleCollider2D* circle : circles) {
        if (!circle->IsTrigger() && circle->GetComponent<engine::Rigidbody2D>())
            out.emplace_back(circle->Owner());
    }
    return out;
}

// Drops the outside listeners of this car's events only. The module callbacks set in Init and the
// bite handler of FindRam stay in place.
void Car2DController::ClearEventListeners() {
    OnDie.Clear();
    OnHeathChanged.Clear();
    OnTurboChanged.Clear();
    OnWeaponChanged.Clear();
    OnBoostHealthChanged.Clear();
    OnBoostTurboChanged.Clear();
}

// ---- bite ---------------------------------------------------------------------------------------

void Car2DController::FindRam() {
    if (!Eat) {
        if (auto* sensor = Owner().GetComponentInChildren<EatSensor>()) Eat = engine::Ref<EatSensor>(*sensor);
    }
    // One bite handler, however often the car is set up, restarted or revived.
    if (EatSensor* sensor = Eat.Get()) {
        sensor->Eating.RemoveOwner(*this);
        sensor->Eating.Add(*this, [this](engine::SceneObject& touched) { Eating(touched); });
    }
    // Each set-up allows biting again, whatever state the delay of an earlier life left behind.
    can_eat = true;
}

void Car2DController::Eating(engine::SceneObject& touched) {
    if (!can_eat || !(touched.CompareTag("CarEnemy") || touched.CompareTag("Object"))) return;
    // Health takes a signed change, hence the minus, while the hit message gets the plain
    // strength. Both go upwards, so the handler may sit on a parent of the part that was touched.
    touched.SendMessageUpwards(ChangeHealthMessage(), -kBite);
    touched.SendMessageUpwards(OnHitMessage(), kBite);
    StartCoroutine(EatDelay());
    Audio::PlayAsync(kBiteSound);
}

// Sets the pause between bites: while can_eat is false, Eating ignores every contact, including
// other objects touched at the same time.
engine::Routine Car2DController::EatDelay() {
    can_eat = false;
    co_await engine::WaitSeconds{kEatDelay};
    can_eat = true;
}

// ---- gauges and death ---------------------------------------------------------------------------

void Car2DController::HealthChanged() {
    if (AnDeath) return;
    const Barrel& health = HealthModule()._Barrel();
    // A maximum of 0 gives the fraction 0 instead of a division by zero, and so counts as an empty
    // gauge.
    const float fraction = health.MaxValue > 0.0f ? health.Value() / health.MaxValue : 0.0f;
    if (!OnHeathChanged.Empty()) OnHeathChanged.Raise(fraction);
    if (fraction > 0.0f) return;
    // Saved before Death so that Respawn can give the bombs back.
    preDieBombNum = BombModule()._Barrel().Value();
    Death();
    // Raised after Death, so listeners find the car already switched off, and a revive started
    // from a listener is not undone by the rest of Death.
    if (!OnDie.Empty()) OnDie.Raise();
}

void Car2DController::TurboChanged() {
    const Barrel& turbo = TurboModule()._Barrel();
    if (!OnTurboChanged.Empty())
        OnTurboChanged.Raise(turbo.MaxValue > 0.0f ? turbo.Value() / turbo.MaxValue : 0.0f);
}

void Car2DController::WeaponChanged() {
    // Sends the number of bombs itself, unlike the health and turbo events, which send a fraction
    // of the maximum.
    if (!OnWeaponChanged.Empty()) OnWeaponChanged.Raise(BombModule()._Barrel().Value());
}

void Car2DController::BoostHealthChanged() {
    const float max = HealthModule()._Barrel().MaxValue;
    if (!OnBoostHealthChanged.Empty())
        OnBoostHealthChanged.Raise(max > 0.0f ? HealthModule().HealthBoost() / max : 0.0f);
}

void Car2DController::BoostTurboChanged() {
    const float max = TurboModule()._Barrel().MaxValue;
    if (!OnBoostTurboChanged.Empty())
        OnBoostTurboChanged.Raise(max > 0.0f ? TurboModule().TurboBoost() / max : 0.0f);
}

// Leaves the wreck at the car's last position, then silences and disables the car. The position is
// taken first and the object is switched off last, after the modules have been stopped.
void Car2DController::Death() {
    const engine::Vec2 at = GetTransform().Position().xy();
    for (std::size_t i = 0; i < kPanelForces.size(); ++i) {
        // Counts on from the first panel, so the five panel values of Pool::Scraps must follow one
        // another; the light parts below rely on the same for scr_car1.
        Pool::Scrap(
            static_cast<Pool::Scraps>(static_cast<int>(Pool::Scraps::phys_scr_car1) + static_cast<int>(i)),
            at, kPanelForces[i], kDebrisLife);
    }
    for (int i = 0; i < 5; ++i) {
        const auto angle = static_cast<float>(engine::Random::Range(kPartAngleMin, kPartAngleMax + 1));
        const auto force = static_cast<float>(engine::Random::Range(kPartForceMin, kPartForceMax + 1));
        Pool::Scrap(static_cast<Pool::Scraps>(static_cast<int>(Pool::Scraps::scr_car1) + i), at, angle, force,
                    kDebrisLife, true, kPartGravity);
    }
    Audio::Play(kCrashSound);
    StopTurboSound();
    Enabled(false);
    Owner().SetActive(false);
}
