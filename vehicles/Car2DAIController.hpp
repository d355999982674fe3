#pragma once
// An enemy car: the component on the root of an enemy template ("Enemy " followed by the pack). It
// takes its tuning from the enemy tuning assets, drives toward the player's car and turns around
// whenever the player gets past it, bites the player (or blows up against it, for explosive kinds),
// wears a health bar, roars now and then while on screen, and dies in a burst of debris with a ruby
// reward reported to the race.

#include <array>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "vehicles/Car2DModuleBase.hpp"
#include "vehicles/CarsValues.hpp"

namespace engine {
class HingeJoint2D;
class Renderer;
class Rigidbody2D;
class SceneObject;
class SliderJoint2D;
class SpringJoint2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Car2DConstructor;
class Car2DEngineModuleBase;
class Car2DHealthModuleBase;
class Car2DPowerModuleBase;
class Car2DSuspensionModuleBase;
class EatSensor;

class Car2DAIController : public engine::Component {
public:
    using DieDelegate = engine::Event<>;
    using ValueChangedDelegate = engine::Event<float>;

    /// The suspension joints of one wheel hub.
    struct Hub {
        engine::Ref<engine::SpringJoint2D> Spring;
        engine::Ref<engine::SliderJoint2D> Slider;
        engine::Ref<engine::HingeJoint2D> Hinge;
    };

    /// The template asset of the health bar; its first child is the fill.
    static constexpr std::string_view kHealthBar = "AIHealthBar";

    /// Raised after a death by health.
    DieDelegate OnDie;
    /// Health value / maximum.
    ValueChangedDelegate OnHeathChanged;
    /// Turbo value / maximum.
    ValueChangedDelegate OnTurboChanged;

    /// Damage of one bite to the player.
    float EatDamage = 1.0f;
    /// 1 means the car explodes on its first bite.
    float Explosive = 0.0f;
    /// Seconds between bites.
    float eat_delay = 0.5f;
    /// Units per second the race moves the car while it waits switched off outside the activation
    /// window.
    float InvisibleSpeed = 0.0f;
    /// The player's car, or none.
    engine::Ref<engine::SceneObject> _target;
    /// The sprite of the shown body: damage skins and the health bar's height.
    engine::Ref<engine::SpriteRenderer> BodySprite;
    /// Real time of the last roar, and seconds from it to the next.
    float lastTimeRoared = 0.0f;
    float timespace = 20.0f;
    /// True when the player is to the left of (behind) this car, so that it faces left.
    bool isAhead = false;
    /// The suspension joints of the two end wheels, found on the first turn-around.
    Hub _firstHub;
    Hub _secondHub;
    /// Hold-off after a turn-around, in seconds, and what is left of it.
    float returntime = 1.0f;
    float timeleft = 0.0f;
    /// Facing at the last turn-around.
    bool tempAhead = false;
    /// Bite cool-down left, in seconds, and whether the car may bite.
    float eatTime = 0.0f;
    bool can_eat = true;

    /// The modules: the one on the car, else a new one added to it (found once).
    Car2DEngineModuleBase& EngineModule();
    Car2DHealthModuleBase& HealthModule();
    Car2DSuspensionModuleBase& SuspensionModule();
    Car2DPowerModuleBase& TurboModule();
    /// The body and wheel-set selector (added if missing). At the first lookup its location is
    /// set to the active pack; later reads leave it unchanged.
    Car2DConstructor& constructor();

    /// Full set-up with the player's car as the target, or none: the car is enabled only with one.
    void Init(engine::Transform* target);
    bool Enabled() const { return _enabled; }
    /// Bodies kinematic while off, then the turbo, health, engine and suspension modules in turn.
    void Enabled(bool value);
    bool isKinematic() const { return _iskinematic; }
    /// Freezes (true) or frees every active body of the car.
    void isKinematic(bool value);
    /// Reports the kill (with its reward, or only leaving play), bursts into debris, plays the
    /// crash and hides the car. Only a death by health raises OnDie, after this.
    void Death(bool withReward);

    /// The bodies of active, non-trigger circle colliders that carry their own body; rebuilt on
    /// every read.
    const BodyList& WheelsRigitbodies();
    /// Every active body of the car (the turbo pushes them all).
    BodyList BodyRegitBodyes() const;
    /// Hands each module its difficulty level.
    void Difficuld(int engine, int suspension, int turbo);
    /// Takes `damage` percent of the maximum health.
    void SetDamage(float damage);
    /// Empties OnHeathChanged and OnTurboChanged.
    void ClearEventListeners();

    /// Keeps the car's parts from colliding with each other: one collision group for the whole car.
    void Awake() override;
    /// The health bar, the turn check, the bite cool-down and the roars, unless time stands still.
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshData(const CarsValues::StartData& data);
    void TakeBodySprite();
    void LookAtTarget();
    void SetDirections();
    void SubscribeBite();
    void MirrorWheelbase();
    bool FindHubs();
    void Eating(engine::SceneObject& touched);
    void HealthChanged();
    void TurboChanged();
    void ChangeLabelValue(float fraction);
    void CheckBodyDetail(float percent);
    void UpdateHealthBar();
    void Roar();
    bool AnyRendererVisible();
    int Kind();
    int Pack();
    float HealthFraction();

    engine::Ref<Car2DEngineModuleBase> _enginemodule;
    engine::Ref<Car2DHealthModuleBase> _healthmodule;
    engine::Ref<Car2DSuspensionModuleBase> _suspensionmodule;
    engine::Ref<Car2DPowerModuleBase> _turbomodule;
    engine::Ref<Car2DConstructor> _const;
    BodyList wheelsrigitbodyes;
    engine::Ref<engine::SceneObject> _healthLabel;
    engine::Ref<engine::SceneObject> _healthLine;
    std::vector<engine::Ref<engine::Renderer>> _renderer;
    bool _renderersFound = false;
    /// The health bar template was asked for once; a missing one is not asked for every frame.
    bool _healthBarTried = false;
    engine::Vec3 _yoffset{};
    bool _enabled = false;
    bool _iskinematic = false;
    /// The bitten body of an explosive bite.
    engine::Ref<engine::Rigidbody2D> r;
    /// The sensor the bite handler is subscribed to, so a second set-up does not subscribe twice.
    engine::Ref<EatSensor> _biteSensor;
    engine::HandlerId _biteHandler = 0;
};
