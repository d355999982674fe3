#pragma once
// The five gadgets the garage sells, fastened to the player's car: a shield that soaks up damage, a
// ram, a turbo regenerator, a magnet that pulls pickups and a bomb regenerator the race HUD runs.
// The module creates, shows and hides them from the car's bought-gadget flags. CarShield is the
// shield's own component; forharwester hides the harvester's load for the first seconds of a run.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class Car2DController;

class Car2DGadgetsModule : public engine::Component {
public:
    enum class Gadgets : int { shield = 0, ram = 1, turboregen = 2, magnet = 3, bombregen = 4 };
    static constexpr std::size_t kSlots = 5;
    /// The gadget each bought-gadget slot holds; slots activate in this order.
    static constexpr std::array<Gadgets, kSlots> kSlotGadget = {
        Gadgets::magnet, Gadgets::ram, Gadgets::turboregen, Gadgets::shield, Gadgets::bombregen};
    /// Seconds the turbo regenerator takes to refill an empty gauge.
    static constexpr float kTurboRestoreTime = 25.0f;

    // The gadget templates.
    static constexpr const char* kShield = "CarShield";
    static constexpr const char* kRam = "CarRam";
    static constexpr const char* kHarvesterRam = "harwesterRam";
    static constexpr const char* kTurboRecharger = "TurboRecharger";
    static constexpr const char* kMagnet = "Magnet";

    // The gadget objects, each absent until first activated and then kept.
    engine::Ref<engine::SceneObject> Shield;
    engine::Ref<engine::SceneObject> Ram;
    engine::Ref<engine::SceneObject> Turbo;
    engine::Ref<engine::SceneObject> Magnet;
    std::vector<bool> BoughtGadgets = std::vector<bool>(kSlots);
    bool Inited = false;

    /// Activates the gadget of every set slot, in slot order; clear slots are left as they are.
    void ActivateGadget(const std::vector<bool>& flags);
    /// Writes one slot (a false value only clears the flag), then activates every set slot.
    void ActivateGadget(int slot, bool active);
    void ActivateGadget(Gadgets gadget);
    /// Activates every set slot of BoughtGadgets.
    void ActivateGadget();
    /// Hides one slot's gadget and clears its flag; any other number does nothing.
    void DisactivateGadget(int slot);
    /// Stores the flags, activates them and marks the module set up.
    void Init(const std::vector<bool>& flags);

    bool Enabled() const { return _enabled; }
    /// Stores the flag; switching on a module that is set up activates its bought gadgets again.
    void Enabled(bool value);

private:
    /// A copy of the template, parented to the car with the car's rotation; created hidden the
    /// first time, so that its first showing plays its animation.
    engine::SceneObject* Create(const char* path, engine::Ref<engine::SceneObject>& slot);
    /// Shows `gadget` and plays its animation unless it is shown already; false when it was.
    static bool ShowAnimated(engine::SceneObject& gadget);
    static void HideAnimated(engine::SceneObject& gadget);
    void ActivateShield();
    void ActivateRam();
    void ActivateTurboRegen();
    void ActivateMagnet();
    static int SelectedCar();

    bool _enabled = false;
};

/// The shield: takes every loss of the car's health and bonus health, frame by frame, and gives it
/// back until its own value is used up; then it hides.
class CarShield : public engine::Component {
public:
    float MaxValue = 150.0f;

    float Value() const { return _value; }
    /// Stores the value, fades the sprite with it and hides the shield at 0 or below.
    void Value(float value);

    /// Plays the shield's animation and fills it to half the car's health maximum.
    void Init();
    /// Plays the animation backwards and then hides the shield, if it is shown.
    void Disable();

    void Update() override;

private:
    Car2DController* Controller();

    float _value = 0.0f;
    engine::Ref<engine::AnimationPlayer> _anim;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<Car2DController> _contrl;
    bool contrlSought_ = false;
    float previosValue = 0.0f;
    float previosBonusValue = 0.0f;
    float dmg = 0.0f;
};

/// The harvester's load: hidden once the car is freed at the start, and back 3 real seconds later.
class forharwester : public engine::Component {
public:
    static constexpr float kHidden = 3.0f;

    engine::Ref<engine::SceneObject> mass;
    engine::Ref<engine::Rigidbody2D> body;

    void OnEnable() override;

private:
    engine::Routine Unload();
};
