#include "vehicles/weapons/BombLogic.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/weapons/CannonballLogic.hpp"
#include "vehicles/weapons/DamageMessages.hpp"
#include "vehicles/weapons/PassStepper.hpp"

namespace {

using Kind = BombLogic::types;
using Fx = Pool::Explosion;

constexpr const char* kNoSettings = "Use default bomb settings, because BombItem component does'n finded!";
/// What a bomb without settings explodes with.
constexpr BombLogic::Settings kUnsetBomb{
    .radius = 15.0f, .impulse = 20000.0f, .maxDamage = 10.0f, .lifeTime = 1.0f};
constexpr const char* kContactSound = "exp_tnt_05_sn";
constexpr const char* kElectricSound = "bullet_electrick";
/// Effects of fragment landings, burns and shocks are drawn over the race.
constexpr const char* kOverLayer = "GUI";
/// Bombs of a busy race armed at once.
constexpr std::size_t kReserved = 32;
/// Burns and shocks tick ten times over their duration.
constexpr int kTicks = 10;

/// The launcher's looping fuse sound, which an explosion ends.
const std::optional<std::string>& FuseSound() {
    static const std::optional<std::string> name = std::string("gfx_bomb_01_sn");
    return name;
}

bool IsPlayerCar(const engine::SceneObject& o) {
    return o.CompareTag("CarMain") || o.CompareTag("CarMainChild");
}

/// The modules a shock acts on: an enemy's through its controller, the player's car's on its root
/// (the object that carries them; its wheels and other parts carry none). Null when `car` is
/// neither.
struct ShockedCar {
    Car2DEngineModuleBase* engine = nullptr;
    Car2DHealthModuleBase* health = nullptr;
    explicit operator bool() const { return engine && health; }
};

ShockedCar ModulesOf(engine::SceneObject& car) {
    if (auto* ai = car.GetComponent<Car2DAIController>()) return {&ai->EngineModule(), &ai->HealthModule()};
    return {car.GetComponent<Car2DEngineModuleBase>(), car.GetComponent<Car2DHealthModuleBase>()};
}

void StopParticles(const engine::Ref<engine::SceneObject>& effect) {
    if (const engine::SceneObject* fx = effect.Get()) {
        if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Stop(true);
    }
}

engine::Vec3 Flat(engine::Vec2 p) {
    return {p.x, p.y, 0.0f};
}

}  // namespace

// ---- BombCommonLogic -----------------------------------------------------------------------------

BombCommonLogic::BombCommonLogic()
    : layerExplosion(engine::Layers::GetMask({"Objects", "EnemyCar", "Default"})) {}

void BombCommonLogic::Explosion(engine::Vec3 position, float radius, float power, float damage) {
    // The falloff divides by the radius: 0 or less (or NaN) would push every body by NaN.
    if (!(radius > 0.0f)) return;
    const engine::Vec2 centre = position.xy();
    const int count = engine::Physics2D::CircleCastAll(centre, radius, {}, 0.0f, hits, layerExplosion);
    // Pushes first, messages after: a receiver may start another blast, which reuses `hits`.
    struct Struck {
        engine::Ref<engine::SceneObject> object;
        float k = 0.0f;
    };
    std::array<Struck, maxCount> struck{};
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = hits[static_cast<std::size_t>(i)];
        // Only a collider whose own object carries a body counts: a part without one (an enemy's
        // body outline on its wheeled root) is not hit a second time through the body it hangs on,
        // and static colliders are not hit at all.
        engine::Collider2D* collider = hit.Collider();
        engine::SceneObject* object = collider ? &collider->Owner() : nullptr;
        engine::Rigidbody2D* body = object ? object->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (!body || !object->ActiveInHierarchy()) continue;
        const float d = (object->GetTransform().Position().xy() - centre).Length();
        const float k = 1.0f - std::min(d, radius) / radius;
        // The query's normal points from the collider toward the centre: push the other way.
        body->AddForce(hit.normal * (-k * power));
        struck[static_cast<std::size_t>(n++)] = {*object, k};
    }
    for (int i = 0; i < n; ++i) {
        const Struck& s = struck[static_cast<std::size_t>(i)];
        engine::SceneObject* object = s.object.Get();
        if (!object) continue;
        object->BroadcastMessage(damage::OnHit(), s.k * damage);
        object->SendMessageUpwards(damage::ChangeHealth(), -s.k * damage);
    }
}

// ---- BombLogic -----------------------------------------------------------------------------------

BombLogic::BombLogic() {
    activeObjects.reserve(kReserved);
    lis.reserve(kReserved);
}

engine::SceneObject* BombLogic::bomb(engine::SceneObject& b) {
    // A bomb armed again (hidden by the pool and thrown anew) keeps only its new fuse.
    for (Object& armed : activeObjects) {
        if (armed.transform.Get() == &b) armed.transform.Reset();
    }
    Object o;
    if (const BombItem* item = b.GetComponent<BombItem>()) {
        static_cast<Settings&>(o) = item->parameters;
    } else {
        static_cast<Settings&>(o) = kUnsetBomb;
        engine::Debug::Log(kNoSettings);
    }
    o.transform = b;
    activeObjects.push_back(o);
    if (!isUpdate) {
        isUpdate = true;
        StartCoroutine(Stepper());
    }
    return &b;
}

void BombLogic::OnCollision(const engine::SceneObject& b, const engine::SceneObject& other) {
    Audio::PlayAsync(kContactSound);
    for (Object& o : activeObjects) {
        if (o.transform.Get() != &b) continue;
        if (!IsPlayerCar(other)) o.time = o.lifeTime;
        return;
    }
}

engine::Routine BombLogic::Stepper() {
    return RunPasses(*this, &BombLogic::Pass);
}

void BombLogic::Pass(float dt) {
    // By index, with the size read afresh: an explosion's receivers may arm more bombs.
    for (std::size_t i = 0; i < activeObjects.size();) {
        Object& o = activeObjects[i];
        engine::SceneObject* b = o.transform.Get();
        // Switched off while armed (the pool's Stop at a restart): disarmed, no explosion.
        if (!b || !b->ActiveInHierarchy()) {
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        o.time += dt;
        if (o.time >= o.lifeTime) {
            const Object entry = o;
            const engine::Vec3 at = b->GetTransform().Position();
            b->SetActive(false);
            activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
            explosion(entry, at);
            continue;
        }
        ++i;
    }
}

void BombLogic::explosion(const Object& entry, engine::Vec3 at) {
    Explosion(at, entry.radius, entry.impulse, entry.maxDamage);
    Audio::Stop(FuseSound());
    switch (entry.type) {
        case Kind::DEFAULT:
            Pool::Animate(Fx::exp25, at);
            break;
        case Kind::FRAGMENT:
            Pool::Animate(Fx::exp25, at);
            exp1FragmentDamage = entry.fragmentDamage;
            isMainCarDamaged = entry.mainCarCollision;
            setFragments(entry, at, &expl1);
            break;
        case Kind::FRAGMENT_FIRE:
            Pool::Animate(Fx::exp28, at);
            exp2FragmentDamage = entry.fragmentDamage;
            fireDamage = entry.efectDamage;
            fireDuration = entry.efectDuration;
            isMainCarDamaged = entry.mainCarCollision;
            setFragments(entry, at, &expl2);
            break;
        case Kind::FRAGMENT_ELECTRO:
            Pool::Animate(Fx::exp9, at);
            exp3FragmentDamage = entry.fragmentDamage;
            shockWaveDamage = entry.efectDamage;
            shockWaveDuration = entry.efectDuration;
            isMainCarDamaged = entry.mainCarCollision;
            setFragments(entry, at, &expl3);
            Audio::PlayAsync(kElectricSound);
            break;
        case Kind::CLUSTER:
            Pool::Animate(Fx::exp25, at);
            exp4FragmentDamage = entry.fragmentDamage;
            isMainCarDamaged = entry.mainCarCollision;
            setFragments(entry, at, &expl4);
            break;
        case Kind::GRAVITY:
            // The shared flag keeps what the latest bomb of another kind left in it.
            exp5FragmentDamage = entry.fragmentDamage;
            setFragments(entry, at, &expl5);
            Pool::Animate(Fx::exp29, at);
            break;
        default:
            break;
    }
}

void BombLogic::setFragments(const Object& entry, engine::Vec3 at, Landing landing) {
    if (entry.fragmentCount <= 0) return;
    const std::string_view picture = Pool::Name(static_cast<Pool::Scraps>(entry.fragmentSprite));
    CannonballLogic& stepper = CannonballLogic::instance();
    for (std::int32_t i = 0; i < entry.fragmentCount; ++i) {
        engine::SceneObject* piece = picture.empty() ? nullptr : Pool::instance().GetObject(picture);
        const float x = engine::Random::Range(-entry.fragmentCloudWidth, entry.fragmentCloudWidth);
        const float y = engine::Random::Range(0.35f, 1.0f);
        stepper.fireBullets(landing, piece, at.xy(), {x, y}, static_cast<float>(entry.fragmentSpeed),
                            static_cast<float>(entry.fragmentLifeTime), entry.fragmentGravityScale);
    }
}

bool BombLogic::MayHurt(const engine::SceneObject& target) const {
    return isMainCarDamaged || !IsPlayerCar(target);
}

void BombLogic::setFragmentDamage(engine::SceneObject* target, std::int32_t amount) const {
    // A whole number, as fragments always sent it; the health modules take it as a float.
    if (target && MayHurt(*target))
        target->SendMessageUpwards(damage::ChangeHealth(), static_cast<int>(-amount));
}

void BombLogic::expl1(engine::SceneObject* hit, engine::Vec2 point) {
    const BombLogic* s = Find();
    if (!s) return;
    s->setFragmentDamage(hit, s->exp1FragmentDamage);
    Pool::Animate(Fx::exp27, Flat(point), kOverLayer);
}

void BombLogic::expl2(engine::SceneObject* hit, engine::Vec2 point) {
    BombLogic* s = Find();
    if (!s) return;
    s->setFragmentDamage(hit, s->exp2FragmentDamage);
    if (!hit) return;
    cc burn;
    burn.fire = Pool::Animate(Fx::exp7, Flat(point), kOverLayer);
    burn.target = hit;
    const engine::Vec3 target = hit->GetTransform().Position();
    burn.dist = (target - Flat(point)).Length();
    burn.angle = std::atan2(target.y - point.y, target.x - point.x);
    s->StartCoroutine(s->cc22(burn));
}

void BombLogic::expl3(engine::SceneObject* hit, engine::Vec2 /*point*/) {
    BombLogic* s = Find();
    if (!s) return;
    s->setFragmentDamage(hit, s->exp3FragmentDamage);
    if (!hit) return;
    // A wheel or another part of a car takes the damage but starts no shock.
    const bool enemy = hit->CompareTag("CarEnemy") && hit->GetComponent<Car2DAIController>();
    const bool player = s->isMainCarDamaged && hit->CompareTag("CarMain") && ModulesOf(*hit);
    if (enemy || player) s->StartCoroutine(s->shockWave(*hit));
}

void BombLogic::expl4(engine::SceneObject* hit, engine::Vec2 point) {
    const BombLogic* s = Find();
    if (!s) return;
    s->setFragmentDamage(hit, s->exp4FragmentDamage);
    Pool::Animate(Fx::exp25, Flat(point));
}

void BombLogic::expl5(engine::SceneObject* hit, engine::Vec2 point) {
    const BombLogic* s = Find();
    if (!s) return;
    s->setFragmentDamage(hit, s->exp5FragmentDamage);
    Pool::Animate(Fx::exp25, Flat(point));
}

engine::Routine BombLogic::cc22(cc burn) {
    burn.id = ++nextBurn_;
    lis.push_back(burn);
    // The fire values of this moment: a later fire bomb does not change a burn under way.
    const float d = fireDamage;
    const float t = fireDuration;
    for (int tick = 0; tick < kTicks; ++tick) {
        co_await engine::WaitSeconds{t / kTicks};
        engine::SceneObject* target = burn.target.Get();
        if (target && MayHurt(*target)) target->SendMessageUpwards(damage::ChangeHealth(), -d / kTicks);
    }
    std::erase_if(lis, [id = burn.id](const cc& c) { return c.id == id; });
    StopParticles(burn.fire);
}

engine::Routine BombLogic::shockWave(engine::Ref<engine::SceneObject> car) {
    engine::SceneObject* c = car.Get();
    if (!c) co_return;
    const engine::Ref<engine::SceneObject> effect = Pool::Animate(Fx::exp2, c->GetTransform(), kOverLayer);
    if (c->ActiveInHierarchy()) {
        if (const ShockedCar modules = ModulesOf(*c)) {
            modules.engine->moduleEnabled(false);
            modules.engine->Break(true);
        }
    }
    const float d = shockWaveDamage;
    const float t = shockWaveDuration;
    // A whole number, at least 1.
    const float loss = std::trunc(std::max(d / kTicks, 1.0f));
    for (int tick = 0; tick < kTicks; ++tick) {
        c = car.Get();
        if (!c || !c->ActiveInHierarchy()) {
            StopParticles(effect);
            co_return;
        }
        if (const ShockedCar modules = ModulesOf(*c)) modules.health->ChangeHealth(-loss);
        co_await engine::WaitSeconds{t / kTicks};
    }
    StopParticles(effect);
    c = car.Get();
    if (c && c->ActiveInHierarchy()) {
        if (const ShockedCar modules = ModulesOf(*c)) {
            modules.engine->Break(false);
            modules.engine->moduleEnabled(true);
        }
    }
}

void BombLogic::Update() {
    for (const cc& burn : lis) {
        engine::SceneObject* fire = burn.fire.Get();
        const engine::SceneObject* target = burn.target.Get();
        if (!fire || !target) continue;
        const engine::Transform& t = target->GetTransform();
        const float theta = t.Rotation() * engine::kDeg2Rad - engine::kPi;
        const engine::Vec3 at = t.Position();
        fire->GetTransform().SetPosition({at.x + std::cos(theta + burn.angle) * burn.dist,
                                          at.y + std::sin(theta + burn.angle) * burn.dist, 0.0f});
    }
}

// ---- BombItem ------------------------------------------------------------------------------------

void BombItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (parameters.onCollisionEnter) BombLogic::instance().OnCollision(Owner(), collision.Object());
}
