#pragma once
// Bombs. A thrown bomb is armed with the stepper `BombLogic`, which counts its fuse down once per
// physics step; when the fuse runs out, or earlier when it touches anything but the player's car and
// its template allows that, the bomb is hidden and explodes: a radial blast that pushes and damages
// what stands on the obstacle, enemy and default layers, then a follow-up by kind: fragments that
// damage what they strike, burning fragments, electric fragments that stall a car's engine, cluster
// fragments that burst where they land, or gravity fragments. The blast itself lives in
// `BombCommonLogic`, which the meteors share. A bomb's numbers come from the `BombItem` of its
// template.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {
class SceneObject;
struct Collision2D;
}  // namespace engine

/// The radial blast: a push away from the centre and damage, both falling off linearly to nothing
/// at the radius.
class BombCommonLogic : public engine::Component {
public:
    /// Results one blast looks at.
    static constexpr int maxCount = 50;

    /// The layers a blast reaches: "Objects", "EnemyCar" and "Default".
    engine::LayerMask layerExplosion;
    /// The blast's query results, kept so a blast allocates nothing.
    std::array<engine::RaycastHit2D, maxCount> hits{};

    BombCommonLogic();

    /// A blast at `position`: every body whose own object carries a collider in the circle, at a
    /// distance d (from its object's position) gets k = 1 - min(d, radius) / radius times `power`
    /// as a force over the next physics step pushing it away, "OnHit" with k x damage sent to it
    /// and its children and "ChangeHealth" with -k x damage sent up its parents. A radius of 0 or
    /// less blasts nothing.
    void Explosion(engine::Vec3 position, float radius, float power, float damage);
};

class BombLogic : public BombCommonLogic, public engine::SceneSingleton<BombLogic> {
public:
    enum class types : std::int32_t {
        DEFAULT = 0,
        FRAGMENT = 1,
        FRAGMENT_FIRE = 2,
        FRAGMENT_ELECTRO = 3,
        CLUSTER = 4,
        GRAVITY = 5,
    };

    /// A bomb's settings, as the BombItem of its template holds them.
    struct Settings {
        types type = types::DEFAULT;
        /// Blast radius in world units, strength and damage at the centre.
        float radius = 0.0f;
        float impulse = 0.0f;
        float maxDamage = 0.0f;
        /// Fuse in seconds.
        float lifeTime = 0.0f;
        /// Explodes at the first contact with anything but the player's car.
        bool onCollisionEnter = true;
        std::int32_t fragmentCount = 0;
        /// The Pool::Scraps kind each fragment shows.
        std::int32_t fragmentSprite = 0;
        std::int32_t fragmentSpeed = 0;
        float fragmentGravityScale = 0.05f;
        /// Half-width of the horizontal spread.
        float fragmentCloudWidth = 1.0f;
        /// Fragment flight time in seconds.
        std::int32_t fragmentLifeTime = 0;
        std::int32_t fragmentDamage = 0;
        /// Total damage and duration of a burn or shock.
        float efectDamage = 0.0f;
        float efectDuration = 0.0f;
        /// Fragments, burns and shocks of this bomb may hurt the player's car.
        bool mainCarCollision = false;
    };

    /// One armed bomb.
    struct Object : Settings {
        /// Seconds since arming.
        float time = 0.0f;
        engine::Ref<engine::SceneObject> transform;
    };

    /// One burn: a flame kept on what it burns.
    struct cc {
        engine::Ref<engine::SceneObject> fire;
        engine::Ref<engine::SceneObject> target;
        /// Distance of the flame from the target and its direction, in radians.
        float dist = 0.0f;
        float angle = 0.0f;
        /// Tells burns apart when one ends.
        std::uint64_t id = 0;
    };

    /// Name of the stepper's scene object.
    static constexpr const char* kObjectName = "_bombListUpdate";

    /// Armed bombs in arming order.
    std::vector<Object> activeObjects;
    bool isUpdate = false;
    /// Whether fragments, burns and shocks may hurt the player's car; shared by every bomb, set by
    /// the latest explosion of a kind that sets it.
    bool isMainCarDamaged = false;
    // Per-kind values of the latest explosion of each kind, read when its fragments land and its
    // burns and shocks start.
    std::int32_t exp1FragmentDamage = 10;
    std::int32_t exp2FragmentDamage = 10;
    float fireDamage = 10.0f;
    float fireDuration = 10.0f;
    std::int32_t exp3FragmentDamage = 10;
    float shockWaveDamage = 10.0f;
    float shockWaveDuration = 10.0f;
    std::int32_t exp4FragmentDamage = 10;
    std::int32_t exp5FragmentDamage = 10;
    /// Burns in progress.
    std::vector<cc> lis;

    /// Room for the bombs of a busy race.
    BombLogic();

    /// Arms a thrown bomb (shown, as the launcher leaves it) with the settings of its BombItem, or
    /// the defaults (logged) without one; returns the bomb. A bomb that is switched off while armed
    /// (the pool's Stop at a restart) is disarmed at the next pass without exploding.
    engine::SceneObject* bomb(engine::SceneObject& bomb);
    /// A contact of an armed bomb: the sound "exp_tnt_05_sn", and unless `other` is the player's car
    /// or one of its parts, the bomb explodes at the next pass.
    void OnCollision(const engine::SceneObject& bomb, const engine::SceneObject& other);

    /// Keeps each burn's flame on its target.
    void Update() override;

private:
    engine::Routine Stepper();
    void Pass(float dt);
    void explosion(const Object& entry, engine::Vec3 at);
    using Landing = void (*)(engine::SceneObject*, engine::Vec2);
    void setFragments(const Object& entry, engine::Vec3 at, Landing landing);
    void setFragmentDamage(engine::SceneObject* target, std::int32_t amount) const;
    /// May fragments, burns and shocks hurt this object?
    bool MayHurt(const engine::SceneObject& target) const;
    // The landing handlers of the five fragment kinds; each finds the scene's stepper.
    static void expl1(engine::SceneObject* hit, engine::Vec2 point);
    static void expl2(engine::SceneObject* hit, engine::Vec2 point);
    static void expl3(engine::SceneObject* hit, engine::Vec2 point);
    static void expl4(engine::SceneObject* hit, engine::Vec2 point);
    static void expl5(engine::SceneObject* hit, engine::Vec2 point);
    /// A burn: ten ticks of a tenth of the fire damage, a tenth of the fire duration apart.
    engine::Routine cc22(cc burn);
    /// A shock: the car's engine off and wheels locked, ten ticks of damage, then the engine back.
    engine::Routine shockWave(engine::Ref<engine::SceneObject> car);

    std::uint64_t nextBurn_ = 0;
};

/// The settings of a bomb template; contact detonation goes through it.
class BombItem : public engine::Component {
public:
    using Object = BombLogic::Settings;

    Object parameters;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
