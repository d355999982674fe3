/*
 * Turns a bonus number into one of three timed attacks: a cloud that follows enemies and strikes
 * them, a shower of exploding meteors, or a storm that locks enemies in ice. Init has to come
 * first, as it makes the hidden bonus objects and stores the neutral target and the shared enemy
 * list. ActiveBonus then shows an object, announces its time and activates it. From there a
 * routine on that object counts the time down per physics step and finally hides it, and OnDisable
 * clears the running flag for the next use. Ice blocks come from the pool and keep their own
 * clock.
 */
#include "vehicles/weapons/SuperBonusesManager.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Message.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/pool/Pool.hpp"

namespace {

using engine::Vec3;

const engine::MessageId kChangeHealth = engine::Msg("ChangeHealth");

constexpr std::array<std::string_view, 3> kStormSounds = {"gfx_storm_00_sn", "gfx_storm_01_sn",
                                                          "gfx_storm_02_sn"};

/// The time step of the bonus routines, which run once per physics step.
float Step() {
    return engine::Time::FixedDeltaTime();
}

// Covers a share of the distance that is left, not a fixed length: repeated with 0.1, a gap of 10
// becomes 9, then 8.1.
Vec3 MoveToward(Vec3 from, Vec3 to, float fraction) {
    return {engine::Lerp(from.x, to.x, fraction), engine::Lerp(from.y, to.y, fraction),
            engine::Lerp(from.z, to.z, fraction)};
}

bool Shown(const engine::SceneObject* o) {
    return o && o->ActiveInHierarchy();
}

/// Stops a looping sound that this bonus started, if it did.
void StopSound(std::optional<std::string>& sound) {
    // Forgetting the id afterwards makes a second call do nothing, so a later hide cannot stop a
    // sound it no longer owns.
    if (sound && !sound->empty()) Audio::Stop(sound);
    sound.reset();
}

}  // namespace

// ---- SuperBonusesManager ---------------------------------------------------------------------------

template <class T>
engine::Ref<T> SuperBonusesManager::Make(const char* path) {
    // The new object becomes a child of the manager. Its template leaves it hidden, so the
    // component lookup has to include inactive objects. A template that yields no object gives an
    // empty reference, and ActiveBonus then skips that bonus.
    engine::SceneObject* o = engine::Engine::Get().GetTemplates().Instantiate(path, &GetTransform(), true);
    return o ? engine::Ref<T>(o->GetComponentInChildren<T>(true)) : engine::Ref<T>{};
}

void SuperBonusesManager::Init(engine::SceneObject& neutralTarget, SharedEnemyList targets) {
    NeutralTarget = neutralTarget;
    Targets = std::move(targets);
    // A second set-up in the same scene keeps the bonus objects it made.
    if (!Cloud) Cloud = Make<CloudScript>(kCloudTemplate);
    if (!Meteor) Meteor = Make<MeteorShowerScript>(kMeteorTemplate);
    if (!Freeze) Freeze = Make<IceEffecrScript>(kFreezeTemplate);
    IsInited = true;
}

void SuperBonusesManager::ActiveBonus(int type) {
    if (!IsInited) {
        engine::Debug::LogWarning(kNotInited);
        return;
    }
    // Enigma is swapped for a real bonus before anything is shown. The upper bound is exclusive,
    // so the draw is 1, 2 or 3 and each bonus has one chance in three.
    if (type == static_cast<int>(enBonus::Enigma)) {
        switch (engine::Random::Range(1, 4)) {
            case 1:
                type = static_cast<int>(enBonus::Cloud);
                break;
            case 2:
                type = static_cast<int>(enBonus::Freeze);
                break;
            default:
                type = static_cast<int>(enBonus::Metor);
                break;
        }
    }
    engine::SceneObject* neutral = NeutralTarget.Get();
    switch (static_cast<enBonus>(type)) {
        case enBonus::Cloud:
            if (CloudScript* cloud = Cloud.Get(); cloud && neutral) {
                Audio::Play(kPickupSound);
                // The object is shown before Activate because Activate starts routines on it. A
                // pickup while the bonus is still out takes the same path, so listeners hear the
                // full time again.
                cloud->Owner().SetActive(true);
                OnTimerStart.Raise(cloud->_Time, kCloudName);
                cloud->Activate(*neutral, Targets);
            }
            break;
        case enBonus::Metor:
            if (MeteorShowerScript* shower = Meteor.Get(); shower && neutral) {
                Audio::Play(kPickupSound);
                shower->Owner().SetActive(true);
                OnTimerStart.Raise(shower->_Time, kMeteorName);
                shower->Activate(*neutral);
            }
            break;
        case enBonus::Freeze:
            // The storm works on the enemy list alone, so unlike the other two it needs no neutral
            // target.
            if (IceEffecrScript* storm = Freeze.Get()) {
                Audio::Play(kPickupSound);
                storm->Owner().SetActive(true);
                OnTimerStart.Raise(storm->_Time, kFreezeName);
                storm->Activate(Targets);
            }
            break;
        case enBonus::Enigma:
            break;
    }
}

// Ends bonuses by using up their time instead of hiding them: the storm and the shower hide at
// their next step, while a hovering cloud first rises out of view. Cars already in ice stay there
// until their own block's time is over.
void SuperBonusesManager::Stop() {
    if (CloudScript* cloud = Cloud.Get()) cloud->t = 0.0f;
    if (IceEffecrScript* storm = Freeze.Get()) storm->t = 0.0f;
    if (MeteorShowerScript* shower = Meteor.Get()) shower->time = 0.0f;
    OnTimerStop.Raise();
}

// ---- CloudScript ---------------------------------------------------------------------------------

void CloudScript::Activate(engine::SceneObject& neutral, SharedEnemyList targets) {
    if (engine::SceneObject* lightning = Lightning.Get()) {
        std::vector<engine::Renderer*> renderers;
        lightning->GetComponentsInChildren(renderers);
        for (engine::Renderer* r : renderers) r->SetSortingLayerName("Particles");
    }
    Targets = std::move(targets);
    Car = neutral;
    // A cloud that is still out (hovering, or rising away) starts its time again rather than
    // running a second set of routines over the same time.
    t = _Time;
    hovering_ = true;
    if (running_) return;
    running_ = true;
    StartCoroutine(Move());
    StartCoroutine(Sound());
}

// Compares horizontal distance only, so height differences on a hilly track do not matter. Without
// a neutral target nothing is in reach.
bool CloudScript::InReach(const engine::SceneObject& car) const {
    const engine::SceneObject* neutral = Car.Get();
    return neutral &&
           std::abs(car.GetTransform().Position().x - neutral->GetTransform().Position().x) <= Radius;
}

// Keeps the current enemy while it is shown and in reach, so the cloud does not hop between cars.
// Otherwise it takes the first listed enemy in reach, which need not be the nearest, and failing
// that the neutral target. The neutral target is never kept by the first test, so an enemy coming
// into reach draws the cloud away at the next step. The result is null when there is no enemy and
// the neutral target is gone.
engine::SceneObject* CloudScript::Target() {
    engine::SceneObject* neutral = Car.Get();
    engine::SceneObject* current = _target.Get();
    if (Shown(current) && current != neutral && InReach(*current)) return current;
    // By index with the bound read again each time: a kill takes its car off the shared list.
    for (std::size_t i = 0; Targets && i < Targets->size(); ++i) {
        if (const Car2DAIController* enemy = (*Targets)[i].Get(); enemy && InReach(enemy->Owner())) {
            _target = enemy->Owner();
            return _target.Get();
        }
    }
    _target = neutral;
    return neutral;
}

// The field t has two meanings here: seconds left while the cloud hovers, then progress from 0 to
// 1 while it rises away. The flag hovering_ tells them apart.
engine::Routine CloudScript::Move() {
    float countdown = PauseTime;
    Vec3 exitPoint;
    bool rising = false;
    for (;;) {
        const float dt = Step();
        engine::Transform& self = GetTransform();
        if (hovering_ && t > 0.0f) {
            rising = false;
            if (engine::SceneObject* target = Target()) {
                const Vec3 at = target->GetTransform().Position();
                // The countdown runs only while the cloud is over an enemy. It pauses when the
                // cloud falls behind and carries over to the next target, so time spent over one
                // car counts towards the strike on another.
                if (std::abs(self.Position().x - at.x) < kStrikeReach && target != Car.Get()) {
                    countdown -= dt;
                    if (countdown <= 0.0f) {
                        Strike(*target);
                        countdown = PauseTime;
                    }
                }
                // Uses the position copied before the strike, so the target is not touched again
                // after a hit that may have killed it.
                const Vec3 goal{at.x + DeltaPos.x, at.y + DeltaPos.y, 0.0f};
                self.SetPosition(MoveToward(self.Position(), goal, engine::Clamp01(dt * CloudMoveSpeed)));
            }
            t -= dt;
        } else {
            if (!rising) {
                rising = true;
                // Without clearing this, the progress written to t below would be above zero at
                // the next step and be taken for hover time. Activate sets it again, which calls a
                // rising cloud back.
                hovering_ = false;
                t = 0.0f;
                exitPoint = self.Position() + Vec3{0.0f, kExitRise, 0.0f};
            }
            t += dt / kExitSeconds;
            // The growing share is applied to the distance still left, so the climb gathers speed
            // and lands exactly on the exit point when t reaches 1.
            self.SetPosition(MoveToward(self.Position(), exitPoint, engine::Clamp01(t)));
            if (t >= 1.0f) {
                Owner().SetActive(false);
                co_return;
            }
        }
        co_await engine::WaitFixedStep{};
    }
}

// The amount is negated because "ChangeHealth" takes a signed change, negative for damage. Showing
// the lightning is what starts its FlashOnce timer.
void CloudScript::Strike(engine::SceneObject& target) {
    if (engine::SceneObject* lightning = Lightning.Get()) lightning->SetActive(true);
    target.SendMessageUpwards(kChangeHealth, -Damage);
}

engine::Routine CloudScript::Sound() {
    for (;;) {
        // The draw gives 0 to 2, the valid indices of the three sounds; a longer list needs a
        // larger bound here.
        Audio::Play(kStormSounds[static_cast<std::size_t>(engine::Random::Range(0, 3))]);
        co_await engine::WaitSeconds{kSoundInterval};
    }
}

void CloudScript::OnDisable() {
    running_ = false;
    hovering_ = false;
    StopSound(soundEffectID);
}

// ---- MeteorShowerScript --------------------------------------------------------------------------

void MeteorShowerScript::Activate(engine::SceneObject& neutral) {
    Car = neutral;
    // If Play returns nothing, the id held before is kept, so a loop still playing can be stopped
    // in OnDisable.
    if (auto quake = Audio::Play(kQuakeSound, Audio::soundVolume(), true, false)) quake_ = std::move(quake);
    time = _Time;
    if (running_) return;
    running_ = true;
    StartCoroutine(Shower());
}

engine::Routine MeteorShowerScript::Shower() {
    float clock = 0.0f;
    for (;;) {
        if (time <= 0.0f) {
            Owner().SetActive(false);
            co_return;
        }
        // The test is strict and the clock restarts from zero, so gaps round up to whole steps.
        // With a Frequency of 2 and steps of 0.04 s, 12 steps reach 0.48 and 13 reach 0.52, so a
        // rock falls every 0.52 s. A Frequency of 0 or less drops nothing, though the time still
        // runs out.
        if (Frequency > 0.0f && clock > 1.0f / Frequency) {
            Drop();
            clock = 0.0f;
        }
        time -= Step();
        clock += Step();
        co_await engine::WaitFixedStep{};
    }
}

void MeteorShowerScript::Drop() {
    const engine::SceneObject* car = Car.Get();
    if (!car) return;
    // Adds 0, 1 or 2 to meteor1, which relies on the three meteor kinds having consecutive values
    // in Pool::Bombs.
    const auto kind =
        static_cast<Pool::Bombs>(static_cast<int>(Pool::Bombs::meteor1) + engine::Random::Range(0, 3));
    const Vec3 at = car->GetTransform().Position();
    Pool::Animate(kind,
                  {at.x + DeltaPos.x + engine::Random::Range(-Radius, Radius), at.y + DeltaPos.y, 0.0f});
}

void MeteorShowerScript::OnDisable() {
    running_ = false;
    StopSound(quake_);
}

// ---- MeteorScript --------------------------------------------------------------------------------

void MeteorScript::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    // Two contacts in one step bring two notices; the first one spends the meteor.
    if (!Owner().ActiveInHierarchy()) return;
    Audio::Play(kImpactSound);
    const Vec3 at = GetTransform().Position();
    Explosion(at, Radius, Power, Damage);
    Pool::Animate(Pool::Explosion::exp26, at);
    // Hidden last: the check at the top relies on this to ignore any further contact.
    Owner().SetActive(false);
}

// ---- IceEffecrScript -----------------------------------------------------------------------------

void IceEffecrScript::Activate(SharedEnemyList targets) {
    if (auto wind = Audio::Play(kWindSound, Audio::soundVolume(), true, false)) wind_ = std::move(wind);
    // Emptying the list makes a renewed storm visit every shown car again; those still in ice then
    // get their time extended by FreezeCar.
    Targets.clear();
    ActiveTargets = std::move(targets);
    t = _Time;
    if (running_) return;
    running_ = true;
    StartCoroutine(Storm());
}

// Asks whether this storm has already dealt with the car, not whether it is in ice now. A car that
// has thawed or been freed therefore stays free until the bonus is activated again.
bool IceEffecrScript::Frozen(const engine::SceneObject& car) const {
    return std::any_of(Targets.begin(), Targets.end(), [&car](const auto& ref) { return ref.Get() == &car; });
}

engine::Routine IceEffecrScript::Storm() {
    for (;;) {
        if (t <= 0.0f) {
            Owner().SetActive(false);
            co_return;
        }
        // By index with the bound read again each time: a kill takes its car off the shared list.
        for (std::size_t i = 0; ActiveTargets && i < ActiveTargets->size(); ++i) {
            Car2DAIController* car = (*ActiveTargets)[i].Get();
            // A car hidden while still listed would be frozen again at every step.
            if (!car || !Shown(&car->Owner()) || Frozen(car->Owner())) continue;
            // Listed before the freeze, so a car for which the pool has no ice is not tried again
            // at each step.
            Targets.emplace_back(car->Owner());
            FreezeCar(*car);
        }
        // Cars no longer shown are forgotten, so one that comes back into play during the storm
        // can be frozen anew.
        std::erase_if(Targets, [](const auto& ref) { return !Shown(ref.Get()); });
        t -= Step();
        co_await engine::WaitFixedStep{};
    }
}

void IceEffecrScript::FreezeCar(Car2DAIController& car) {
    Pool& pool = Pool::instance();
    const std::string_view name = Pool::Name(Pool::Bombs::ice);
    // A car still in the ice of an earlier storm stays in that ice, which keeps the health it had
    // before it froze (its frozen health is 1).
    for (const auto& ref : pool.allObjectsWithName(name)) {
        if (!Shown(ref.Get())) continue;
        if (GlacierScript* held = ref->GetComponent<GlacierScript>(); held && held->Holds(car)) {
            held->Extend(t);
            g = held;
            return;
        }
    }
    engine::SceneObject* ice = pool.spawnAtPoint(pool.GetObject(name), car.GetTransform().Position());
    GlacierScript* glacier = ice ? ice->GetComponent<GlacierScript>() : nullptr;
    if (!glacier) return;
    g = glacier;
    // The block gets the time the storm has left: a car that joins the list 4 seconds before the
    // end is frozen for about 4 seconds.
    glacier->Init(t, Damage, car.Owner(), car);
}

void IceEffecrScript::OnDisable() {
    running_ = false;
    StopSound(wind_);
}

// ---- GlacierScript -------------------------------------------------------------------------------

void GlacierScript::Init(float freezeTime, float blow, engine::SceneObject& car,
                         Car2DAIController& controller) {
    time = freezeTime;
    damage = blow;
    target = car;
    ai = controller;
    // Blocks are reused by the pool, so the clock of the previous freeze must be cleared before
    // the routine starts.
    elapsed_ = 0.0f;
    Audio::Play(kFreezeSound);
    FitToCar(controller);
    StartCoroutine(Freeze());
}

// A spent block still refers to its last car, so the flag has to be checked as well as the
// reference.
bool GlacierScript::Holds(const Car2DAIController& car) const {
    return frozen_ && ai.Get() == &car;
}

void GlacierScript::Extend(float seconds) {
    // The limit counts from the start of the freeze: with 3 seconds elapsed, Extend(5) sets it to
    // 8, which leaves 5 from now.
    time = elapsed_ + seconds;
}

void GlacierScript::FitToCar(const Car2DAIController& car) {
    const engine::SpriteRenderer* body = car.BodySprite.Get();
    const engine::SpriteRenderer* ice = GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* picture = ice ? ice->GetSprite() : nullptr;
    engine::Rect bounds;
    if (!body || !picture || !body->WorldBounds(bounds)) return;
    const engine::Vec2 size = picture->WorldSize();
    // A little larger than the body, so the car sits inside the block.
    const float scale = 1.15f * std::max(bounds.w / size.x, bounds.h / size.y);
    GetTransform().SetLocalScale({scale, scale, 1.0f});
}

engine::Routine GlacierScript::Freeze() {
    Car2DAIController* car = ai.Get();
    if (!car) {
        Owner().SetActive(false);
        co_return;
    }
    Barrel& health = car->HealthModule()._Barrel();
    // Both values must be read before they are overwritten below; they are what the car gets back
    // if it lasts out the freeze.
    startHealth = health.Value();
    startDamage = car->EatDamage;
    health.Value(1.0f);
    car->EatDamage = 0.0f;
    car->EngineModule().Break(true);
    frozen_ = true;
    while (elapsed_ <= time) {
        elapsed_ += engine::Time::DeltaTime();
        const engine::SceneObject* frozenCar = target.Get();
        // A car taken out of play while frozen breaks its ice and keeps what it has.
        if (!Shown(frozenCar)) {
            Shatter();
            co_return;
        }
        const engine::Transform& at = frozenCar->GetTransform();
        GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
        co_await engine::NextFrame{};
    }
    // The car is looked up again since it may have gone during the wait. Its health returns before
    // Kill, so the blow counts against what it had before the freeze and not against the 1 it was
    // held at.
    if (Car2DAIController* thawed = ai.Get()) {
        thawed->HealthModule()._Barrel().Value(startHealth);
        thawed->EatDamage = startDamage;
    }
    Kill(damage);
}

void GlacierScript::Kill(float d) {
    // Two parts of the player's car touching in one step break the ice once.
    if (!frozen_) return;
    // Cleared before the damage is dealt, so a touch reported while the car reacts to it cannot
    // break the ice twice.
    frozen_ = false;
    if (Car2DAIController* car = ai.Get()) {
        car->EngineModule().Break(false);
        car->HealthModule().ChangeHealth(-d);
    }
    Shatter();
}

void GlacierScript::Shatter() {
    frozen_ = false;
    const engine::Vec2 from = GetTransform().Position().xy();
    for (int i = 0; i < kPieces; ++i) {
        const auto angle = static_cast<float>(engine::Random::Range(0, 360));
        Pool::Scrap(Pool::Scraps::ice, from, angle, kPieceForce, kPieceLife, true, kPieceGravity);
    }
    Owner().SetActive(false);
}

void GlacierScript::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::SceneObject& toucher = other.Owner();
    if (!toucher.CompareTag("CarMain") && !toucher.CompareTag("CarMainChild")) return;
    // Takes one more than the car has left, and the saved health is not given back first: at a
    // frozen health of 1 the blow is 2, so a touch by the player's car is deadly.
    if (Car2DAIController* car = ai.Get(); car && frozen_) Kill(car->HealthModule()._Barrel().Value() + 1.0f);
}

// ---- helpers -------------------------------------------------------------------------------------

void FollowMainCamera::LateUpdate() {
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const Vec3 at = camera->GetTransform().Position();
        // Follows the camera in x and y but keeps its own depth; without a main camera it stays
        // where it is.
        GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z});
    }
}

// Each showing starts a new wait, which lets the same object flash again and again.
void FlashOnce::OnEnable() {
    StartCoroutine(Hide());
}

engine::Routine FlashOnce::Hide() {
    co_await engine::WaitSeconds{seconds};
    Owner().SetActive(false);
}
