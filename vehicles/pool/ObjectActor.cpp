/*
 * Turns contacts and hit messages into lost health, and lost health into a breakage. A collision
 * enters through ObjectActorContacts, which calls OnContact; that passes the relative speed to
 * OnHit, and OnHit calls ObjectDestroy once health is used up. The "OnHit" message joins the same
 * path at OnHit, while DestroyObj and HealthCheck reach ObjectDestroy without a hit. Sounds are
 * picked by using the enum value as an index into the name tables.
 */
#include "vehicles/pool/ObjectActor.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/audio/Audio.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "services/games/GameCenter.hpp"
#include "vehicles/RaceCalls.hpp"

namespace {

// The order must match enCollSound, since its value is the index: crash_metal_01_sn is 4 and finds
// the fifth entry. A new member needs its name at the same place here.
constexpr std::array<std::string_view, 6> kCollisionSounds = {
    "",
    "actor_creature_01_sn",
    "actor_creature_02_sn",
    "actor_creature_03_sn",
    "crash_metal_01_sn",
    "crash_metal_02_sn",
};
constexpr std::array<std::string_view, 6> kCrashSounds = {
    "", "crash_metal_01_sn", "crash_metal_02_sn", "crash_rock_04_sn", "crash_wood_01_sn", "crash_wood_02_sn",
};

// Values from 1 to N - 1 find a name; 0, negative numbers and values past the end give an empty
// name, which the callers take as no sound.
template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, int value) {
    return value > 0 && value < static_cast<int>(N) ? table[static_cast<std::size_t>(value)]
                                                    : std::string_view{};
}

/// The hit cut to a whole number toward zero. A NaN hit is no hit and a huge one is held to what an
/// int can take, since converting either to int is undefined.
std::int64_t WholeHit(float amount) {
    constexpr float kLimit = 1073741824.0f;  // 2^30: exact as a float, and health minus it stays an int
    if (std::isnan(amount)) return 0;
    return static_cast<std::int64_t>(std::clamp(amount, -kLimit, kLimit));
}

// Debris of a breakage: pooled pieces in every direction, slow and short-lived.
constexpr float kScrapForce = 2.0f;
constexpr float kScrapLifeTime = 2.0f;
constexpr float kScrapGravity = 0.1f;

}  // namespace

void ObjectActor::DeclareMessages(engine::MessageTable& table) {
    table.On<&ObjectActor::OnHit>("OnHit");
}

void ObjectActor::Awake() {
    _immortal = Health == 0;
    if (!GetComponent<ObjectActorContacts>()) Owner().AddComponent<ObjectActorContacts>();
}

// Immortality stops hits only, so DestroyObj breaks an immortal obstacle too.
void ObjectActor::Update() {
    if (DestroyObj) {
        ObjectDestroy();
        DestroyObj = false;
    }
    if (Active) {
        Owner().SetActive(true);
        Active = false;
    }
}

void ObjectActor::OnHit(float amount) {
    if (_immortal) return;
    // The sum needs 64 bits because a negative hit adds health: 2000000000 plus 1073741824 is
    // 3073741824, which is then held to the largest int. Hits lose their fraction, so 12.9 costs
    // 12 and 0.8 costs nothing.
    const std::int64_t left = static_cast<std::int64_t>(Health) - WholeHit(amount);
    Health = static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (Health <= 0) {
        Health = 0;
        ObjectDestroy();
    }
}

// The hit comes first and may already break and hide the obstacle, yet the car is still hurt and
// the contact still heard. An immortal obstacle leaves OnHit early but does both as well.
void ObjectActor::OnContact(const engine::Collision2D& collision) {
    const float speed = collision.relativeVelocity.Length();
    OnHit(speed);
    const engine::SceneObject& other = collision.Object();
    if (other.CompareTag("CarMain") || other.CompareTag("CarMainChild")) {
        RaceCalls::Use().HitMainCar(static_cast<float>(Damage));
    }
    if (speed > kSoundSpeed) SetSoudnColl(CollisionSound);
}

void ObjectActor::ObjectDestroy() {
    if (RaceCalls::Use().isStarted()) {
        const engine::Vec2 at = GetTransform().Position().xy();
        for (const Scrap& s : scraps) {
            // The cap holds for each entry of scraps on its own; a num of 0 or less throws
            // nothing.
            for (int i = 0; i < std::min(s.num, Pool::kMaxPiecesPerBreak); ++i) {
                Pool::Scrap(s.scrap, at, static_cast<float>(engine::Random::Range(-1, 361)), kScrapForce,
                            kScrapLifeTime, true, kScrapGravity);
            }
        }
        Pool::ScrapDynamicDeco(*this);
    }
    // From here on the steps run whether or not the race has started; only the debris depends on
    // it.
    Owner().SetActive(false);
    GameCenter::OnObstacleDestroy();
    SetSoudnExp(CrashSound);
}

void ObjectActor::HealthCheck() {
    if (Health <= 0) ObjectDestroy();
}

void ObjectActor::SetSoudnColl(enCollSound sound) {
    const std::string_view name = SoundName(sound);
    if (!name.empty()) Audio::PlayAsync(name);
}

void ObjectActor::SetSoudnExp(enCrashSound sound) {
    const std::string_view name = SoundName(sound);
    if (!name.empty()) Audio::PlayAsync(name);
}

std::string_view ObjectActor::SoundName(enCollSound sound) {
    return Lookup(kCollisionSounds, static_cast<int>(sound));
}

std::string_view ObjectActor::SoundName(enCrashSound sound) {
    return Lookup(kCrashSounds, static_cast<int>(sound));
}

void ObjectActorContacts::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (ObjectActor* actor = GetComponent<ObjectActor>()) actor->OnContact(collision);
}
