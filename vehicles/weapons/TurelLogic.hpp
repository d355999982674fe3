#pragma once
// Turrets and their bullets. `TurelLogic` moves every turret bullet once per physics step in a
// straight (or falling) line, tests the stretch it covered against the layer of the side being shot
// at, and reports each hit, or the end of a flight, to every turret through one event; each turret
// acts only on the bullets it fired. `TurelAIScript` is a turret placed in a level that shoots at the
// player's car; `TurelScript` is the gun on the player's car that turns toward the nearest enemy car.

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/physics/Layers.hpp"
#include "vehicles/pool/Pool.hpp"

namespace engine {
class AnimationPlayer;
class SceneObject;
}  // namespace engine

class Car2DWeaponModuleBase;

class TurelLogic : public engine::Component, public engine::SceneSingleton<TurelLogic> {
public:
    /// A bullet's end: the bullet, what it struck (null when its flight time ran out), where it is.
    using onHitDelegate = engine::Event<engine::SceneObject*, engine::SceneObject*, engine::Vec2>;

    /// One bullet in flight.
    struct Object {
        engine::Ref<engine::SceneObject> transform;
        engine::Ref<engine::SceneObject> hitTransform;
        engine::Vec3 previusFramePosition;
        float gravity = 0.0f;
        float lifeTime = 0.0f;
        float time = 0.0f;
        /// Velocity in units per second (depth velocity 0).
        engine::Vec3 force;
        /// Taken off the vertical velocity at the next pass; grows by `gravity` each pass.
        float iter = 0.0f;
        /// Fired at the player's car: tests the layer "Car", else "EnemyCar".
        bool ai = false;
    };

    /// Name of the stepper's scene object.
    static constexpr const char* kObjectName = "_TurelLogicUpdate";

    onHitDelegate onHit;
    /// Bullets in launch order.
    std::vector<Object> activeObjects;
    bool isUpdate = false;

    /// Room for the bullets of a few turrets, so firing does not grow the list.
    TurelLogic();

    /// Fires a hidden bullet from `start` with velocity direction x force: puts it there, shows it
    /// and lists it. A bullet that is shown already is not fired again. The first launch into an idle
    /// stepper runs a pass at once. Returns the bullet.
    virtual engine::SceneObject* fireBullets(engine::SceneObject& bullet, engine::Vec2 start,
                                             engine::Vec2 direction, float force, float lifeTime,
                                             float gravity, bool ai);

private:
    engine::Routine Stepper();
    void Pass(float dt);

    /// The layers the two sides' bullets test, looked up once.
    engine::LayerMask atCar_;
    engine::LayerMask atEnemies_;
};

/// What both turrets share: the bullets they fired, their pivot and muzzle, the bullet and trail
/// kinds, the shot sound and the reload clock.
class TurretBase : public engine::Component {
public:
    /// Transform of the barrel's pivot.
    engine::Ref<engine::SceneObject> Turel;
    /// Transform of the muzzle point: bullets start there and fly along the pivot-to-muzzle line.
    engine::Ref<engine::SceneObject> Target;
    /// Kind of the bullets.
    Pool::Bombs Wheezbang = Pool::Bombs::aibullet;
    /// Kind of the trail effect; none for no trail.
    Pool::Explosion Effect = Pool::Explosion::none;
    /// Clip of the shot sound; empty for silence.
    std::string soundShoot;
    /// The bullets it fired.
    std::vector<engine::Ref<engine::SceneObject>> Shots;
    float timeToShoot = 0.0f;

    /// Bullet flight time and fall of both turrets: straight and at constant speed for 10 seconds.
    static constexpr float kBulletLifeTime = 10.0f;
    static constexpr float kBulletGravity = 0.0f;

    /// Runs the turret's logic only outside the level gallery, whose scenes show turrets as props.
    static bool InGallery();

protected:
    /// Advances the reload clock by `dt`, playing the turret's own animation while it reloads, or
    /// fires one bullet once the clock reached `fireTime`. True when a bullet left.
    bool Reload(float dt, float fireTime, float force, bool ai);
    /// A hit by a listed bullet sends "ChangeHealth" with -damage up the object hit and unlists the
    /// bullet; ends of flight without a hit and other turrets' bullets are ignored.
    void Hit(engine::SceneObject* bullet, engine::SceneObject* hit, float damage);
    /// Every 0.01 s of game time, a trail puff behind each listed bullet that is shown; with
    /// `forgetHidden`, hidden bullets leave the list.
    engine::Routine ShotEffect(bool forgetHidden);
    /// The object's own animation, looked up on first use.
    engine::AnimationPlayer* Anim();
    /// Hears the stepper's reports until this component goes (the handler is owned by it).
    void Listen();
    void StopListening();
    /// The report of one bullet's end, heard while listening.
    virtual void OnHit(engine::SceneObject* bullet, engine::SceneObject* hit, engine::Vec2 point) = 0;

private:
    engine::Ref<engine::AnimationPlayer> _anim;
    bool animLooked_ = false;
    engine::Ref<TurelLogic> listening_;
    engine::HandlerId handler_ = 0;
};

/// A turret placed in a level: shoots at the player's car while it is within reach.
class TurelAIScript : public TurretBase {
public:
    float Damage = 100.0f;
    /// Seconds between shots.
    float FireTime = 0.25f;
    /// Bullet speed.
    float Force = 100.0f;
    /// Reach, in units.
    float MaxDistance = 15.0f;

    void OnEnable() override;
    void OnDisable() override;

    /// One frame of shooting: reloads, or fires at the player's car.
    void Shoot();
    void OnHit(engine::SceneObject* bullet, engine::SceneObject* hit, engine::Vec2 point) override;

private:
    engine::Routine CheckTarget();

    engine::Ref<engine::SceneObject> _targetCar;
};

/// The gun on the player's car: turns toward the nearest enemy car its weapon module knows within
/// 25 units and shoots at it.
class TurelScript : public TurretBase {
public:
    /// When set the gun neither turns nor flips.
    bool FixAngleByBody = false;
    float Damage = 150.0f;
    /// Aim range ahead and behind, in degrees.
    float ForvardAngle = 180.0f;
    float BackAngle = 180.0f;
    /// Turning speed: the share of the remaining turn made per second.
    float AngularSpeed = 5.0f;
    float FireTime = 0.25f;
    float Force = 45.0f;
    /// The last aim vector and angle (degrees).
    engine::Vec3 dir{1.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    /// Optional: plays "gun_shoot" and then "gun_reload" after each shot.
    engine::Ref<engine::AnimationPlayer> Shoot2Anim;

    /// Ammunition and range of the gun's own weapon module.
    static constexpr float kAmmunition = 15.0f;
    static constexpr float kDistance = 25.0f;

    /// The gun's weapon module, made on first use: its muzzle is the player's car, it holds 15 shots
    /// it never spends and looks 25 units far; the gun starts hearing bullet reports then.
    Car2DWeaponModuleBase& TurelModule();

    void OnEnable() override;
    void OnDestroy() override;

    /// One physics step of shooting: reloads, or fires at the module's target.
    void Shoot();
    /// Mirrors the barrel on y when it points left (d at or below 0).
    void Turn(float d);
    /// Turns the barrel toward the target (or straight ahead) within the allowed angles.
    void Aim();
    /// The aim angle held within the forward and back ranges.
    static float ClampAngle(float angle, float forvardAngle, float backAngle);
    void OnHit(engine::SceneObject* bullet, engine::SceneObject* hit, engine::Vec2 point) override;

private:
    engine::Routine CheckTarget();
    engine::Routine iAnimShoot();
    /// The module's target when it exists and is shown.
    engine::SceneObject* ShownTarget();

    engine::Ref<Car2DWeaponModuleBase> _turel;
};
