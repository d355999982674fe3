/*
 * Turns the bought-gadget flags into objects on the car, and runs the shield's damage accounting
 * and the timed return of the harvester's load. Init, switching on and the slot overload all end
 * in one pass over the flags, which maps each set slot to its gadget's activation. Gadgets with an
 * object get it from Create, which builds it once and then reuses it, so the pass can be repeated.
 * From there the shield works by itself: its Init takes a baseline from the car's health module,
 * and its Update compares the gauges with that baseline.
 */
#include "vehicles/Car2DGadgetsModule.hpp"

#include <string>

#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Barrel.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/RaceCalls.hpp"
#include "vehicles/pool/CollectibleItem.hpp"

namespace {

/// The harvester is car 2 in the garage's choice.
constexpr int kHarvester = 2;
constexpr int kTank = 1;

}  // namespace

// ---- Car2DGadgetsModule -----------------------------------------------------------------------

int Car2DGadgetsModule::SelectedCar() {
    // The garage's choice decides here, not the car this module sits on; templates and offsets
    // below follow it.
    return Progress::shop().NowSelectCarNeedForMe;
}

// A list shorter than kSlots is accepted, its lacking slots counting as clear. Flags {true, false,
// true} activate the magnet (slot 0) and the turbo regenerator (slot 2).
void Car2DGadgetsModule::ActivateGadget(const std::vector<bool>& flags) {
    for (std::size_t slot = 0; slot < kSlots && slot < flags.size(); ++slot) {
        if (flags[slot]) ActivateGadget(kSlotGadget[slot]);
    }
}

// One slot is written, but the whole pass runs: setting slot 0 while slot 3 is set also runs
// ActivateShield again, which refills the shield.
void Car2DGadgetsModule::ActivateGadget(int slot, bool active) {
    if (slot < 0 || slot >= static_cast<int>(kSlots)) {
        engine::Debug::LogWarning("Car2DGadgetsModule: no gadget slot " + std::to_string(slot));
        return;
    }
    // The list is public and can have any length, so its size is restored before the indexed
    // write.
    BoughtGadgets.resize(kSlots);
    BoughtGadgets[static_cast<std::size_t>(slot)] = active;
    ActivateGadget(BoughtGadgets);
}

void Car2DGadgetsModule::ActivateGadget() {
    ActivateGadget(BoughtGadgets);
}

void Car2DGadgetsModule::ActivateGadget(Gadgets gadget) {
    switch (gadget) {
        case Gadgets::shield:
            ActivateShield();
            return;
        case Gadgets::ram:
            ActivateRam();
            return;
        case Gadgets::turboregen:
            ActivateTurboRegen();
            return;
        case Gadgets::magnet:
            ActivateMagnet();
            return;
        case Gadgets::bombregen:
            // This gadget has no object on the car; the race is told to run it.
            RaceCalls::Use().SetRegarger(true);
            return;
    }
}

// Takes a slot number, not a Gadgets value: slot 0 is the magnet, while Gadgets value 0 is the
// shield. The cases must stay in step with kSlotGadget.
void Car2DGadgetsModule::DisactivateGadget(int slot) {
    switch (slot) {
        case 0:
            if (engine::SceneObject* magnet = Magnet.Get()) {
                if (auto* script = magnet->GetComponent<MagnetScript>()) script->Disable();
            }
            break;
        case 1:
            if (engine::SceneObject* ram = Ram.Get()) HideAnimated(*ram);
            break;
        case 2:
            if (engine::SceneObject* turbo = Turbo.Get()) HideAnimated(*turbo);
            break;
        case 3:
            if (engine::SceneObject* shield = Shield.Get()) {
                if (auto* component = shield->GetComponent<CarShield>()) component->Disable();
            }
            break;
        case 4:
            RaceCalls::Use().SetRegarger(false);
            break;
        default:
            // Leaves before the flag write below, which would index outside the list.
            return;
    }
    BoughtGadgets.resize(kSlots);
    BoughtGadgets[static_cast<std::size_t>(slot)] = false;
}

// Activates whatever _enabled says; Inited then lets a later Enabled(true) repeat the pass.
void Car2DGadgetsModule::Init(const std::vector<bool>& flags) {
    BoughtGadgets = flags;
    BoughtGadgets.resize(kSlots);
    ActivateGadget(BoughtGadgets);
    Inited = true;
}

void Car2DGadgetsModule::Enabled(bool value) {
    _enabled = value;
    if (Inited && value) ActivateGadget(BoughtGadgets);
}

// The path counts only while the slot is empty. A kept object is returned as it is, so a change of
// the selected car does not swap a ram already made. On null the callers skip their gadget.
engine::SceneObject* Car2DGadgetsModule::Create(const char* path, engine::Ref<engine::SceneObject>& slot) {
    engine::Transform& car = GetTransform();
    if (!slot) {
        engine::SceneObject* copy =
            engine::Engine::Get().GetTemplates().Instantiate(path, car.Position(), car.Rotation(), &car);
        if (!copy) return nullptr;  // logged by the templates
        slot = engine::Ref<engine::SceneObject>(*copy);
    }
    engine::SceneObject* gadget = slot.Get();
    // Parented before the callers set local positions, which are relative to the car.
    gadget->GetTransform().SetParent(&car);
    gadget->GetTransform().SetRotation(car.Rotation());
    return gadget;
}

bool Car2DGadgetsModule::ShowAnimated(engine::SceneObject& gadget) {
    if (gadget.ActiveSelf()) return false;
    gadget.SetActive(true);
    Utilities::RunActor(gadget.GetComponent<engine::AnimationPlayer>(), true);
    return true;
}

void Car2DGadgetsModule::HideAnimated(engine::SceneObject& gadget) {
    // The object stays active until the animation ends and may be destroyed before that, so the
    // callback holds a Ref instead of a plain reference.
    const engine::Ref<engine::SceneObject> ref(gadget);
    Utilities::RunActor(gadget.GetComponent<engine::AnimationPlayer>(), false, [ref] {
        if (engine::SceneObject* g = ref.Get()) g->SetActive(false);
    });
}

void Car2DGadgetsModule::ActivateShield() {
    engine::SceneObject* shield = Create(kShield, Shield);
    if (!shield) return;
    // A used-up shield has deactivated itself, so it is shown again before Init refills it.
    if (!shield->ActiveSelf()) shield->SetActive(true);
    if (auto* component = shield->GetComponent<CarShield>()) component->Init();
}

void Car2DGadgetsModule::ActivateRam() {
    engine::SceneObject* ram = Create(SelectedCar() == kHarvester ? kHarvesterRam : kRam, Ram);
    if (!ram) return;
    ram->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    ShowAnimated(*ram);
}

void Car2DGadgetsModule::ActivateTurboRegen() {
    engine::SceneObject* turbo = Create(kTurboRecharger, Turbo);
    if (!turbo) return;
    const int car = SelectedCar();
    turbo->GetTransform().SetLocalPosition(car == 0       ? engine::Vec3{0.0f, 0.0f, 0.0f}
                                           : car == kTank ? engine::Vec3{0.0f, -0.1f, 0.0f}
                                                          : engine::Vec3{0.1f, 0.0f, 0.0f});
    // With the regenerator already on show, a repeated pass leaves the gauge's settings alone.
    if (!ShowAnimated(*turbo)) return;
    if (auto* power = GetComponent<Car2DPowerModuleBase>()) {
        Barrel& gauge = power->_Barrel();
        gauge.Restore = true;
        gauge.RestoreTime = kTurboRestoreTime;
    }
}

void Car2DGadgetsModule::ActivateMagnet() {
    engine::SceneObject* magnet = Create(kMagnet, Magnet);
    if (!magnet) return;
    magnet->GetTransform().SetLocalPosition(SelectedCar() == kHarvester ? engine::Vec3{1.0f, -0.18f, 0.0f}
                                                                        : engine::Vec3{0.0f, 0.0f, 0.0f});
    if (!magnet->ActiveSelf()) magnet->SetActive(true);
}

// ---- CarShield --------------------------------------------------------------------------------

Car2DController* CarShield::Controller() {
    // Searches once, found or not, so the shield must hang below the car before the first call.
    // Without a car, Init falls back to fixed numbers and Update does nothing.
    if (!contrlSought_) {
        contrlSought_ = true;
        const engine::Transform* parent = GetTransform().Parent();
        if (Car2DController* car =
                parent ? parent->Object().GetComponentInParent<Car2DController>() : nullptr)
            _contrl = engine::Ref<Car2DController>(*car);
    }
    return _contrl.Get();
}

// MaxValue must be set and non-zero first, since the alpha is divided by it. With MaxValue 100, a
// value of 50 gives alpha 0.8.
void CarShield::Value(float value) {
    _value = value;
    if (!_sprite) {
        if (auto* sprite = Owner().GetComponentInChildren<engine::SpriteRenderer>(true))
            _sprite = engine::Ref<engine::SpriteRenderer>(*sprite);
    }
    // A full shield is opaque; an empty one stays faintly visible until it hides.
    if (engine::SpriteRenderer* sprite = _sprite.Get())
        sprite->color = {1.0f, 1.0f, 1.0f, _value / MaxValue + 0.3f};
    if (_value <= 0.0f) Owner().SetActive(false);
}

void CarShield::Init() {
    if (!_anim) {
        if (auto* anim = GetComponent<engine::AnimationPlayer>())
            _anim = engine::Ref<engine::AnimationPlayer>(*anim);
    }
    Utilities::RunActor(_anim.Get(), true);
    if (Car2DController* car = Controller()) {
        Car2DHealthModule& health = car->HealthModule();
        MaxValue = health._Barrel().MaxValue * 0.5f;
        Value(MaxValue);
        // The baseline is the gauge's maximum, not its present value, so health already missing
        // counts as a loss in the next Update.
        previosValue = health._Barrel().MaxValue;
        previosBonusValue = health.HealthBoost();
        return;
    }
    MaxValue = 100.0f;
    Value(100.0f);
    previosValue = 200.0f;
    previosBonusValue = 0.0f;
}

void CarShield::Disable() {
    if (!Owner().ActiveSelf()) return;
    const engine::Ref<engine::SceneObject> self(Owner());
    Utilities::RunActor(_anim.Get(), false, [self] {
        if (engine::SceneObject* s = self.Get()) s->SetActive(false);
    });
}

// Damage is undone after the fact. With a shield of 100 and a baseline of 200, a gauge at 170 gets
// its 30 back and the shield drops to 70. A loss larger than the remaining shield is still
// returned in full; the value goes below 0 and the shield hides.
void CarShield::Update() {
    Car2DController* car = Controller();
    if (!car || !car->Enabled()) return;
    Car2DHealthModule& health = car->HealthModule();
    Barrel& gauge = health._Barrel();
    dmg = 0.0f;
    if (gauge.Value() < previosValue) {
        const float loss = previosValue - gauge.Value();
        // Given back through the health module past the bonus pool, so the gauge's listeners and
        // the damage look hear it as they heard the loss.
        health.Car2DHealthModuleBase::ChangeHealth(loss);
        dmg = loss;
        Value(_value - loss);
    }
    if (health.HealthBoost() < previosBonusValue) {
        const float loss = previosBonusValue - health.HealthBoost();
        health.HealthBoost(health.HealthBoost() + loss);
        dmg += loss;
        Value(_value - loss);
    }
    // Read again after the refunds, so healing raises the baseline and a refunded loss is not
    // counted twice.
    previosValue = gauge.Value();
    previosBonusValue = health.HealthBoost();
}

// ---- forharwester -----------------------------------------------------------------------------

void forharwester::OnEnable() {
    StartCoroutine(Unload());
}

engine::Routine forharwester::Unload() {
    // An unset or destroyed body ends the wait as well.
    co_await engine::WaitWhile{[this] {
        const engine::Rigidbody2D* b = body.Get();
        return b && b->IsKinematic();
    }};
    if (engine::SceneObject* load = mass.Get()) load->SetActive(false);
    // Real seconds, also while the game is paused.
    for (float t = 0.0f; t < kHidden; t += engine::Time::UnscaledDeltaTime()) co_await engine::NextFrame();
    if (engine::SceneObject* load = mass.Get()) load->SetActive(true);
}
