/*
 * Fires turret bullets, flies them and turns their hits into damage. A turret takes a bullet from
 * the pool, notes it in its own Shots and hands it to the shared TurelLogic, whose stepper moves
 * the bullets in flight and tests their paths. When a flight ends, onHit is raised to the
 * listening turrets, and Shots tells each whether the bullet was its own. A turret must therefore
 * be listening before its bullet lands. The AI gun shoots at the player's car within a distance,
 * while the player's gun takes its target from a weapon module and also swings its barrel towards
 * it.
 */
#include "vehicles/weapons/TurelLogic.hpp"

#include <algorithm>
#include <cmath>

#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/RaceCalls.hpp"
#include "vehicles/weapons/DamageMessages.hpp"
#include "vehicles/weapons/PassStepper.hpp"

namespace {

/// Bullets of a few turrets in the air at once.
constexpr std::size_t kReserved = 64;
/// Seconds between trail puffs.
constexpr float kTrailInterval = 0.01f;
constexpr float kDegreesPerRadian = 57.29578f;

/// The nearest object up the chain (itself included) tagged as the player's car.
engine::SceneObject* CarAbove(engine::SceneObject& from) {
    for (engine::Transform* t = &from.GetTransform(); t; t = t->Parent()) {
        if (t->Object().CompareTag("CarMain")) return &t->Object();
    }
    return nullptr;
}

/// An angle in degrees taken into -180..180.
float Signed(float degrees) {
    // The remainder keeps its sign and lies strictly between -360 and 360, so a single correction
    // is enough: 270 becomes -90, -200 becomes 160, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

// ---- TurelLogic ----------------------------------------------------------------------------------

TurelLogic::TurelLogic()
    : atCar_(engine::Layers::Bit(GameLayers::Car())),
      atEnemies_(engine::Layers::Bit(GameLayers::EnemyCar())) {
    activeObjects.reserve(kReserved);
}

// Launches a bullet that is switched off. One that is still active keeps its present flight, and
// the new start, direction and force are ignored. The direction is multiplied by force as it
// comes, so it must have length 1 for force to be the speed in units per second.
engine::SceneObject* TurelLogic::fireBullets(engine::SceneObject& bullet, engine::Vec2 start,
                                             engine::Vec2 direction, float force, float lifeTime,
                                             float gravity, bool ai) {
    if (!bullet.ActiveSelf()) {
        // A bullet the pool hid in flight (a restart) and handed out again leaves its old flight.
        std::erase_if(activeObjects, [&bullet](const Object& o) { return o.transform.Get() == &bullet; });
        Object o;
        o.transform = bullet;
        o.force = {direction.x * force, direction.y * force, 0.0f};
        o.gravity = gravity;
        o.lifeTime = lifeTime;
        o.iter = gravity * 0.1f;
        o.ai = ai;
        // The bullet is placed before it is shown, and the first path test starts from the same
        // point, so it can't sweep across the level from where the bullet last lay.
        bullet.GetTransform().SetPosition({start.x, start.y, 0.0f});
        o.previusFramePosition = bullet.GetTransform().Position();
        bullet.SetActive(true);
        activeObjects.push_back(o);
    }
    // The flag lets later shots join the running stepper; a second one would move each bullet
    // twice.
    if (!isUpdate) {
        isUpdate = true;
        StartCoroutine(Stepper());
    }
    return &bullet;
}

engine::Routine TurelLogic::Stepper() {
    return RunPasses(*this, &TurelLogic::Pass);
}

// Advances each bullet by one step and ends the flights that hit something or ran out of time. The
// index moves on only when a bullet is kept, because an erase brings the next one into the same
// slot.
void TurelLogic::Pass(float dt) {
    // By index, with the size read afresh: a hit handler may fire more bullets.
    for (std::size_t i = 0; i < activeObjects.size();) {
        Object& o = activeObjects[i];
        engine::SceneObject* bullet = o.transform.Get();
        // A bullet the pool switched off (a restart) flies no more and hits nothing.
        if (!bullet || !bullet->ActiveInHierarchy()) {
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Transform& t = bullet->GetTransform();
        const engine::Vec3 at = t.Position() + o.force * dt;
        t.SetPosition(at);
        // The fall grows per pass and is not scaled by dt. With gravity 1, iter starts at 0.1, so
        // successive passes take 0.1, 1.1 and 2.1 off the upward speed, 3.3 in all after three.
        o.force.y -= o.iter;
        o.iter += o.gravity;
        o.time += dt;
        // The whole segment since the last pass is tested, so a fast bullet can't jump over a thin
        // collider. AI bullets look only for the player's car layer, the others only for the enemy
        // car layer.
        const engine::RaycastHit2D hit =
            engine::Physics2D::Linecast(o.previusFramePosition.xy(), at.xy(), o.ai ? atCar_ : atEnemies_);
        if (hit || o.time >= o.lifeTime) {
            o.time = o.lifeTime;
            engine::SceneObject* struck = hit ? damage::Struck(hit) : nullptr;
            o.hitTransform = struck;
            if (hit) t.SetPosition({hit.point.x, hit.point.y, 0.0f});
            const engine::Vec2 end = t.Position().xy();
            // The entry goes before the event is raised: a handler that fires again may grow the
            // vector and move its elements, so neither the reference nor the index could be relied
            // on afterwards. The bullet is switched off only after the handlers have seen it.
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            onHit.Raise(bullet, struck, end);
            bullet->SetActive(false);
            continue;
        }
        o.previusFramePosition = at;
        ++i;
    }
}

// ---- TurretBase ----------------------------------------------------------------------------------

bool TurretBase::InGallery() {
    // Any scene whose name contains "Levels", in that exact case, counts; there the turrets start
    // no routines.
    return engine::Engine::Get().Scenes().ActiveName().find("Levels") != std::string::npos;
}

// Looks the player up once and remembers a failed search too, so a turret without animation
// doesn't search again on each call.
engine::AnimationPlayer* TurretBase::Anim() {
    if (!animLooked_) {
        animLooked_ = true;
        _anim = GetComponent<engine::AnimationPlayer>();
    }
    return _anim.Get();
}

// Either adds dt to the wait or tries to shoot, and returns true only when a bullet was launched.
// The call that fills the timer still returns false: with fireTime 0.5 and dt 0.25, two calls wait
// and the third shoots. If the pivot, muzzle or bullet is missing, the timer stays full and the
// next call tries again.
bool TurretBase::Reload(float dt, float fireTime, float force, bool ai) {
    if (timeToShoot < fireTime) {
        timeToShoot += dt;
        if (engine::AnimationPlayer* anim = Anim(); anim && !anim->IsPlaying()) anim->Play();
        return false;
    }
    const engine::SceneObject* pivot = Turel.Get();
    const engine::SceneObject* muzzle = Target.Get();
    if (!pivot || !muzzle) return false;
    engine::SceneObject* bullet = Pool::instance().GetObject(Pool::Name(Wheezbang));
    if (!bullet) return false;
    bullet->GetTransform().SetRotation(pivot->GetTransform().Rotation());
    const bool listed =
        std::any_of(Shots.begin(), Shots.end(),
                    [bullet](const engine::Ref<engine::SceneObject>& s) { return s == bullet; });
    // A bullet can still be listed from an earlier flight when the pool hands it out again; a
    // second entry would draw its trail twice.
    if (!listed) Shots.emplace_back(*bullet);
    const engine::Vec3 line = muzzle->GetTransform().Position() - pivot->GetTransform().Position();
    const float length = line.Length();
    // The shot follows the line from pivot to muzzle, so an offset of (3, 4) gives (0.6, 0.8). If
    // both points coincide, it goes right instead of dividing by zero.
    const engine::Vec2 direction = length > 0.0f ? line.xy() / length : engine::Vec2{1.0f, 0.0f};
    TurelLogic::instance().fireBullets(*bullet, muzzle->GetTransform().Position().xy(), direction, force,
                                       kBulletLifeTime, kBulletGravity, ai);
    timeToShoot = 0.0f;
    if (!soundShoot.empty()) Audio::PlayAsync(soundShoot);
    return true;
}

// Every listening turret receives every report, so a bullet not found in Shots belongs to another
// gun and is ignored. Erasing the entry before the damage is sent lets one launch hurt only once.
// The message carries a change of health, hence the minus sign.
void TurretBase::Hit(engine::SceneObject* bullet, engine::SceneObject* hit, float damage) {
    if (!hit) return;
    const auto it = std::find_if(Shots.begin(), Shots.end(),
                                 [bullet](const engine::Ref<engine::SceneObject>& s) { return s == bullet; });
    if (it == Shots.end()) return;
    Shots.erase(it);
    hit->SendMessageUpwards(damage::ChangeHealth(), -damage);
}

// Puffs a trail behind each shown bullet of this turret. With forgetHidden, bullets that are
// switched off are dropped from Shots; without it, they stay listed and only destroyed ones go.
engine::Routine TurretBase::ShotEffect(bool forgetHidden) {
    for (;;) {
        for (std::size_t i = 0; i < Shots.size();) {
            const engine::SceneObject* bullet = Shots[i].Get();
            const bool shown = bullet && bullet->ActiveInHierarchy();
            if (!shown && (forgetHidden || !bullet)) {
                Shots.erase(Shots.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (shown) {
                const engine::Vec3 puff{engine::Random::Range(0.0f, 0.5f), engine::Random::Range(-0.5f, 0.5f),
                                        0.0f};
                Pool::Animate(Effect, bullet->GetTransform().Position() + puff);
            }
            ++i;
        }
        co_await engine::WaitSeconds{kTrailInterval};
    }
}

void TurretBase::Listen() {
    TurelLogic& stepper = TurelLogic::instance();
    // Repeated calls are harmless while the stepper is the same; a new stepper gets a fresh
    // subscription after the old one is removed.
    if (listening_ == &stepper) return;
    StopListening();
    handler_ = stepper.onHit.Add(*this, [this](engine::SceneObject* bullet, engine::SceneObject* hit,
                                               engine::Vec2 point) { OnHit(bullet, hit, point); });
    listening_ = stepper;
}

void TurretBase::StopListening() {
    if (TurelLogic* stepper = listening_.Get()) stepper->onHit.Remove(handler_);
    listening_.Reset();
}

// ---- TurelAIScript -------------------------------------------------------------------------------

void TurelAIScript::OnEnable() {
    if (InGallery()) return;
    Listen();
    StartCoroutine(CheckTarget(), "CheckTarget");
    if (Effect != Pool::Explosion::none) StartCoroutine(ShotEffect(false), "ShotEffect");
}

void TurelAIScript::OnDisable() {
    StopListening();
}

engine::Routine TurelAIScript::CheckTarget() {
    for (;;) {
        engine::SceneObject* car = _targetCar.Get();
        if (!car) {
            car = RaceCalls::Use().p_car();
            _targetCar = car;
        }
        if (car && car->ActiveInHierarchy()) {
            const engine::Vec2 d = car->GetTransform().Position().xy() - GetTransform().Position().xy();
            // Reload counts time only when called, so the gun loads only while the car is within
            // MaxDistance and keeps its partial load when the car leaves.
            if (d.Length() <= MaxDistance) Shoot();
        }
        co_await engine::NextFrame{};
    }
}

void TurelAIScript::Shoot() {
    Reload(engine::Time::DeltaTime(), FireTime, Force, true);
}

void TurelAIScript::OnHit(engine::SceneObject* bullet, engine::SceneObject* hit, engine::Vec2) {
    Hit(bullet, hit, Damage);
}

// ---- TurelScript ---------------------------------------------------------------------------------

Car2DWeaponModuleBase& TurelScript::TurelModule() {
    // The module is made on first use and then kept, so the ammunition is filled and the hit
    // listener added at that point. CheckTarget asks for the target before it shoots, which
    // ensures both are ready before the first bullet.
    if (Car2DWeaponModuleBase* module = _turel.Get()) return *module;
    auto& module = Owner().AddComponent<Car2DWeaponModuleBase>();
    engine::SceneObject* car = CarAbove(Owner());
    module.Init(car ? *car : GetTransform().Root().Object(), {}, {});
    module.moduleEnabled(true);
    Barrel& ammunition = module._Barrel();
    ammunition.MaxValue = kAmmunition;
    ammunition.Value(kAmmunition);
    module.Distance = kDistance;
    _turel = module;
    Listen();
    return module;
}

void TurelScript::OnEnable() {
    if (InGallery()) return;
    StartCoroutine(CheckTarget(), "CheckTarget");
    if (Effect != Pool::Explosion::none) StartCoroutine(ShotEffect(true), "ShotEffect");
}

void TurelScript::OnDestroy() {
    // The stepper outlives a preview car in the garage: its report must not reach a gun that is gone.
    StopListening();
}

engine::SceneObject* TurelScript::ShownTarget() {
    engine::SceneObject* target = TurelModule().Target();
    return target && target->ActiveInHierarchy() ? target : nullptr;
}

engine::Routine TurelScript::CheckTarget() {
    for (;;) {
        co_await engine::WaitFixedStep{};
        if (ShownTarget()) Shoot();
        if (!FixAngleByBody) {
            // Uses the direction left by the previous Aim, so the mirroring follows a change of
            // side one step later.
            Turn(dir.x >= 0.0f ? 1.0f : -1.0f);
            Aim();
        }
    }
}

void TurelScript::Shoot() {
    if (Reload(engine::Time::DeltaTime(), FireTime, Force, false) && Shoot2Anim) {
        StartCoroutine(iAnimShoot(), "iAnimShoot");
    }
}

engine::Routine TurelScript::iAnimShoot() {
    static constexpr const char* kShoot = "gun_shoot";
    static constexpr const char* kReload = "gun_reload";
    for (const char* clip : {kShoot, kReload}) {
        engine::AnimationPlayer* anim = Shoot2Anim.Get();
        if (!anim) co_return;
        anim->Play(clip);
        while (Shoot2Anim && Shoot2Anim->IsPlaying(clip)) co_await engine::NextFrame{};
    }
}

// Keeps the barrel inside a front or a rear arc, each given by its full width. With 90 in front
// and 60 behind, 80 becomes 45, 120 becomes 150 and -120 becomes -150. Exactly 90 or -90 counts as
// rear.
float TurelScript::ClampAngle(float angle, float forvardAngle, float backAngle) {
    if (angle > -90.0f && angle < 90.0f) return std::clamp(angle, -forvardAngle * 0.5f, forvardAngle * 0.5f);
    const float sign = angle >= 0.0f ? 1.0f : -1.0f;
    return sign * std::clamp(std::abs(angle), 180.0f - backAngle * 0.5f, 180.0f);
}

void TurelScript::Aim() {
    engine::SceneObject* pivot = Turel.Get();
    if (!pivot) return;
    engine::Transform& t = pivot->GetTransform();
    const engine::SceneObject* target = ShownTarget();
    // With no target the direction is straight right, which brings the barrel back to angle 0.
    dir = target ? target->GetTransform().Position() - t.Position() : engine::Vec3{1.0f, 0.0f, 0.0f};
    angle = ClampAngle(std::atan2(dir.y, dir.x) * kDegreesPerRadian, ForvardAngle, BackAngle);
    // A turn about the screen axis interpolated along the shorter way round, like a spherical
    // interpolation of the two rotations.
    const float now = t.Rotation();
    const float share = std::clamp(engine::Time::DeltaTime() * AngularSpeed, 0.0f, 1.0f);
    // Covers a share of the remaining angle, so the turn slows as it closes in; the cap at 1
    // prevents overshooting on a long step. From 170 to -170 the difference of -340 becomes 20,
    // and the barrel takes the short way through 180.
    t.SetRotation(now + Signed(angle - now) * share);
}

void TurelScript::Turn(float d) {
    engine::SceneObject* pivot = Turel.Get();
    if (!pivot) return;
    engine::Transform& t = pivot->GetTransform();
    engine::Vec3 scale = t.LocalScale();
    // Mirrors the gun vertically when it points left, so it isn't upside down after turning past
    // the vertical. Taking the absolute value first makes repeated calls keep the same side.
    scale.y = d > 0.0f ? std::abs(scale.y) : -std::abs(scale.y);
    t.SetLocalScale(scale);
}

void TurelScript::OnHit(engine::SceneObject* bullet, engine::SceneObject* hit, engine::Vec2) {
    Hit(bullet, hit, Damage);
}
