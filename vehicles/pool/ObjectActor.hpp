#pragma once
// A destructible obstacle of a level: it takes hits (the player's bite, blasts and hard contacts),
// hurts the player's car on every contact, and breaks into debris when its health is gone.

#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Message.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowType.hpp"

namespace engine {
struct Collision2D;
}

class ObjectActor : public engine::Component {
public:
    /// Sound of a hard contact; a member's name is the sound's short name.
    enum class enCollSound : int {
        none = 0,
        actor_creature_01_sn,
        actor_creature_02_sn,
        actor_creature_03_sn,
        crash_metal_01_sn,
        crash_metal_02_sn,
    };
    /// Sound of the breakage.
    enum class enCrashSound : int {
        none = 0,
        crash_metal_01_sn,
        crash_metal_02_sn,
        crash_rock_04_sn,
        crash_wood_01_sn,
        crash_wood_02_sn,
    };

    /// Pooled debris thrown on breakage.
    struct Scrap {
        Pool::Scraps scrap = Pool::Scraps::none;
        int num = 2;
    };
    /// Debris pictures thrown on breakage.
    struct ScrapDynamicObject {
        Pool::ScrapDynamic scrap{};
        int num = 0;
        ScrapDynamicObject Clone() const { return *this; }
    };
    /// Explosion entries; nothing reads them.
    struct Explosion {
        Pool::Explosion exp = Pool::Explosion::none;
        int num = 2;
    };

    /// Relative speed above which a contact plays the collision sound.
    static constexpr float kSoundSpeed = 15.0f;

    /// Set: the obstacle breaks at the next frame (and the flag is cleared).
    bool DestroyObj = false;
    /// Set: the obstacle's object is switched on at the next frame (and the flag is cleared).
    bool Active = false;
    int Health = 1000;
    /// Health the player's car loses on each contact.
    int Damage = 0;
    /// Fixed when the component is created: true when Health was 0 then. Such an obstacle ignores
    /// every hit.
    bool _immortal = false;
    enCollSound CollisionSound = enCollSound::none;
    enCrashSound CrashSound = enCrashSound::none;
    std::vector<Scrap> scraps;
    std::vector<ScrapDynamicObject> scrapsDynamicObject;
    std::vector<Explosion> explosions;
    ShadowType shadowType = ShadowType::SmartSize;
    float shadowSize = 0.5f;

    static void DeclareMessages(engine::MessageTable& table);

    /// Fixes `_immortal` and makes sure contacts reach the obstacle while it is disabled too.
    void Awake() override;
    void Update() override;

    /// A hit: health falls by the amount cut to a whole number; at 0 the obstacle breaks.
    void OnHit(float amount);
    /// A contact began: a hit by the relative speed, damage to the player's car, and the collision
    /// sound above kSoundSpeed.
    void OnContact(const engine::Collision2D& collision);
    /// Breaks the obstacle: debris while the race runs, then hidden, counted and heard.
    void ObjectDestroy();
    /// Breaks the obstacle if its health is 0 or less.
    void HealthCheck();
    static void SetSoudnColl(enCollSound sound);
    static void SetSoudnExp(enCrashSound sound);

    /// The short names of the sounds; empty for none or a value that is no member.
    static std::string_view SoundName(enCollSound sound);
    static std::string_view SoundName(enCrashSound sound);
};

/// Passes the contacts of an obstacle's object to its ObjectActor, enabled or not: the level
/// streamer leaves an obstacle's component disabled when its level health is 0.
class ObjectActorContacts : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

/// Marks what a level object is; nothing reads it.
class ObjectType : public engine::Component {
public:
    enum class Type : int { Default = 0, Decor, StaticObject, SimpleObject, Construction, Collectible, AI };
    Type type = Type::Default;
};
