#pragma once
// The race's three super bonuses: a thundercloud that hangs over an enemy car near the camera and
// strikes it with lightning, a meteor shower that rains burning rocks around the camera, and a
// freezing storm that locks every enemy car in ice and shatters it with a heavy blow at the end.
// The enigma pickup starts one of the three at random. Each bonus is one object made once per race
// and shown while it runs; the HUD's super-bonus timer shows the running one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "vehicles/RaceCalls.hpp"
#include "vehicles/weapons/BombLogic.hpp"

namespace engine {
class Collider2D;
struct Collision2D;
class SceneObject;
}  // namespace engine

class Car2DAIController;
class CloudScript;
class GlacierScript;
class MeteorShowerScript;
class IceEffecrScript;

/// The enemy cars the bonuses aim at: the race's own list, shared, never copied.
using EnemyList = RaceCalls::EnemyList;
using SharedEnemyList = std::shared_ptr<EnemyList>;

class SuperBonusesManager : public engine::Component, public engine::SceneSingleton<SuperBonusesManager> {
public:
    enum class enBonus : int { Cloud = 0, Metor = 1, Freeze = 2, Enigma = 3 };

    /// Name of the manager's scene object.
    static constexpr const char* kObjectName = "_SuperBonusesManager";
    static constexpr const char* kNotInited = "SuperBunusManager not inited!";
    static constexpr const char* kPickupSound = "bns_super_pickup_sn";
    /// The bonus templates and the names the HUD timer shows them by.
    static constexpr const char* kCloudTemplate = "Cloud";
    static constexpr const char* kMeteorTemplate = "MeteorShower";
    static constexpr const char* kFreezeTemplate = "FreezeStorm";
    static constexpr std::string_view kCloudName = "Cloud";
    static constexpr std::string_view kMeteorName = "Meteors";
    static constexpr std::string_view kFreezeName = "Frozen";

    /// The camera: the cloud hovers over it when no enemy is near, the meteors fall around it.
    engine::Ref<engine::SceneObject> NeutralTarget;
    SharedEnemyList Targets;
    bool IsInited = false;
    engine::Ref<CloudScript> Cloud;
    engine::Ref<MeteorShowerScript> Meteor;
    engine::Ref<IceEffecrScript> Freeze;
    /// The HUD's super-bonus timer listens here: a bonus began, with its seconds and the name the
    /// timer shows it by (kCloudName, kMeteorName, kFreezeName); and every bonus was ended.
    engine::Event<float, std::string_view> OnTimerStart;
    engine::Event<> OnTimerStop;

    /// Once per race: the camera and the race's enemy list; makes the three bonus objects.
    void Init(engine::SceneObject& neutralTarget, SharedEnemyList targets);
    /// Starts a bonus by its enBonus value (3: one of the three at random).
    void ActiveBonus(int type);
    /// Ends every running bonus at its next step and stops the HUD timer.
    void Stop();

private:
    template <class T>
    engine::Ref<T> Make(const char* path);
};

/// The thundercloud: flies over the nearest enemy car within reach of the camera and strikes it
/// every PauseTime seconds; with none in reach it hangs over the camera. At the end of its time it
/// rises away and hides.
class CloudScript : public engine::Component {
public:
    float Damage = 300.0f;
    /// Seconds between strikes.
    float PauseTime = 0.1f;
    float _Time = 5.0f;
    float CloudMoveSpeed = 4.0f;
    /// The hover offset above the target.
    engine::Vec3 DeltaPos{0.0f, 13.0f, 0.0f};
    /// The strike effect, shown at each strike.
    engine::Ref<engine::SceneObject> Lightning;
    /// How far from the camera, along x, an enemy may be to be struck.
    float Radius = 20.0f;
    engine::Ref<engine::SceneObject> _target;
    SharedEnemyList Targets;
    /// The neutral target (the camera).
    engine::Ref<engine::SceneObject> Car;
    /// A sound to stop when the cloud is hidden; nothing sets it.
    std::optional<std::string> soundEffectID;
    /// Time left, then the progress of the rise away.
    float t = 0.0f;

    /// A cloud this close to its target along x strikes.
    static constexpr float kStrikeReach = 5.0f;
    /// How high the cloud rises to vanish, and the seconds that takes.
    static constexpr float kExitRise = 35.0f;
    static constexpr float kExitSeconds = 3.0f;
    static constexpr float kSoundInterval = 0.3f;

    void Activate(engine::SceneObject& neutral, SharedEnemyList targets);
    /// The current target if it is still fit, else the first enemy in reach, else the camera.
    engine::SceneObject* Target();

    void OnDisable() override;

private:
    engine::Routine Move();
    engine::Routine Sound();
    void Strike(engine::SceneObject& target);
    bool InReach(const engine::SceneObject& car) const;

    /// True while the cloud hovers (and may strike); false during the rise away.
    bool hovering_ = false;
    bool running_ = false;
};

/// The meteor shower: while it runs, Frequency meteors a second fall from above the camera.
class MeteorShowerScript : public engine::Component {
public:
    static constexpr const char* kQuakeSound = "gfx_earthquake_01_sn";

    float _Time = 5.0f;
    /// Meteors per second.
    float Frequency = 3.0f;
    engine::Vec3 DeltaPos{0.0f, 13.0f, 0.0f};
    /// Half the width of the drop zone.
    float Radius = 20.0f;
    engine::Ref<engine::SceneObject> Car;
    /// Time left.
    float time = 0.0f;

    void Activate(engine::SceneObject& neutral);
    /// Drops one meteor of a random kind above the drop zone.
    void Drop();

    void OnDisable() override;

private:
    engine::Routine Shower();

    /// The looping quake this shower started.
    std::optional<std::string> quake_;
    bool running_ = false;
};

/// A falling rock: the first contact blasts everything on the blast layers around it, and it goes
/// back to the pool.
class MeteorScript : public BombCommonLogic {
public:
    static constexpr const char* kImpactSound = "gfx_earthquake_02_sn";

    float Damage = 300.0f;
    float Radius = 5.0f;
    float Power = 150.0f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

/// The freezing storm: every enemy car in the race, and each one that joins while the storm
/// blows, is locked in ice for what is left of the storm.
class IceEffecrScript : public engine::Component {
public:
    static constexpr const char* kWindSound = "gfx_freeze_01_sn";

    float _Time = 5.0f;
    /// The blow each frozen car takes when its ice breaks at the end.
    float Damage = 400.0f;
    /// The glacier made last.
    engine::Ref<GlacierScript> g;
    SharedEnemyList ActiveTargets;
    /// The enemy cars already frozen in this storm.
    std::vector<engine::Ref<engine::SceneObject>> Targets;
    /// Time left.
    float t = 0.0f;

    void Activate(SharedEnemyList targets);

    void OnDisable() override;

private:
    engine::Routine Storm();
    bool Frozen(const engine::SceneObject& car) const;
    void FreezeCar(Car2DAIController& car);

    /// The looping wind this storm started.
    std::optional<std::string> wind_;
    bool running_ = false;
};

/// The ice around one frozen enemy car: the car keeps health 1, bites for nothing and has its
/// wheels locked; when the time is up its health comes back and it takes the storm's blow. Touched
/// by the player's car, the ice shatters at once and the car dies.
class GlacierScript : public engine::Component {
public:
    static constexpr const char* kFreezeSound = "gfx_freeze_02_sn";
    /// Pieces of ice thrown when it breaks, and how they fly.
    static constexpr int kPieces = 10;
    static constexpr float kPieceForce = 5.0f;
    static constexpr float kPieceLife = 10.0f;
    static constexpr float kPieceGravity = 0.1f;

    /// Seconds to stay frozen.
    float time = 0.0f;
    float damage = 400.0f;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Car2DAIController> ai;
    /// The car's health and bite damage before the freeze, put back when it thaws.
    float startHealth = 0.0f;
    float startDamage = 0.0f;

    void Init(float freezeTime, float blow, engine::SceneObject& car, Car2DAIController& controller);
    /// Frees the wheels, deals `d` through the car's health module, throws the ice and hides it.
    void Kill(float d);
    /// Keeps a car that is frozen already frozen until `seconds` from now; the health to put back
    /// stays the one from before the first freeze.
    void Extend(float seconds);
    /// True while it holds `car`.
    bool Holds(const Car2DAIController& car) const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine Freeze();
    void Shatter();
    /// Grows the ice around the car's body.
    void FitToCar(const Car2DAIController& car);

    float elapsed_ = 0.0f;
    bool frozen_ = false;
};

/// Keeps its object on the main camera, so a bonus that fills the view (the storm's snow) blows
/// wherever the camera looks.
class FollowMainCamera : public engine::Component {
public:
    void LateUpdate() override;
};

/// Switches its object off a moment after it is shown: the flash of one lightning strike.
class FlashOnce : public engine::Component {
public:
    float seconds = 0.08f;

    void OnEnable() override;

private:
    engine::Routine Hide();
};
