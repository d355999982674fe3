/*
 * Shows pooled effects in a small developer scene. Registration names the templates and the scene;
 * the scene's ParticlePoolExampleCall fills the pool in Start and draws buttons that spawn
 * explosions or throw scraps. Spawned objects are switched off rather than destroyed when they
 * finish: an effect by its own HideWhenDone, a scrap by the routine the pool runs for it. Since
 * objects are used again, each spawn sets whatever differs between kinds anew.
 */
#include "core/ParticlePoolExample.hpp"

#include <imgui.h>

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

/// Throw speed of a scrap before its random factor, units per second.
constexpr engine::Vec2 kThrow{2.5f, 6.0f};
// One factor in this range scales the whole throw, so kThrow's 2.5 and 6 become 1.5 and 3.6 at the
// least, 3.5 and 8.4 at the most.
constexpr float kMinThrowFactor = 0.6f;
constexpr float kMaxThrowFactor = 1.4f;
/// How fast the pull downwards grows, units per second cubed.
constexpr float kPullGrowth = 40.0f;
/// Turn of a flying scrap, degrees per second.
constexpr float kSpin = 360.0f;
constexpr float kButtonWidth = 220.0f;
constexpr float kButtonHeight = 44.0f;

/// Burst size and speed of each effect kind.
struct BurstOf {
    int count;
    engine::RangeF speed;
};
// Shared by the template and SpawnExplosion, so a fresh effect and a small explosion have the same
// numbers.
BurstOf Burst(ParticlePoolExample::Explosion kind) {
    return kind == ParticlePoolExample::Explosion::Large ? BurstOf{48, {3.0f, 7.0f}}
                                                         : BurstOf{16, {1.5f, 3.5f}};
}

const char* SpriteOf(ParticlePoolExample::Scrups kind) {
    return kind == ParticlePoolExample::Scrups::Bolt ? "scrap_bolt" : "scrap_plate";
}

void BuildParticle(engine::SceneObject& root) {
    engine::ParticleSystem& ps = root.AddComponent<engine::ParticleSystem>();
    ps.SetSprite("fx", "spark");
    engine::ParticleSettings& s = ps.settings;
    s.duration = 0.8f;
    s.loop = false;
    // ParticlePoolExampleEffect starts the system each time the object is enabled, so it must not
    // start by itself as well.
    s.playOnAwake = false;
    // No steady stream: the particles come from the burst at time 0.
    s.rate = 0.0f;
    s.bursts = {{0.0f, Burst(ParticlePoolExample::Explosion::Small).count}};
    s.lifetime = {0.3f, 0.7f};
    s.startSpeed = Burst(ParticlePoolExample::Explosion::Small).speed;
    s.startSize = {0.15f, 0.35f};
    s.spread = 360.0f;
    s.sizeEnd = 0.3f;
    s.colorStart = {1.0f, 0.82f, 0.25f, 1.0f};
    // Alpha 0 lets the sparks fade out instead of vanishing at the end of their life.
    s.colorEnd = {0.91f, 0.34f, 0.16f, 0.0f};
    s.gravity = 0.3f;
    s.space = engine::SimulationSpace::World;
    root.AddComponent<ParticlePoolExampleEffect>();
}

void BuildScrap(engine::SceneObject& root) {
    root.AddComponent<engine::SpriteRenderer>("fx", SpriteOf(ParticlePoolExample::Scrups::Bolt));
}

void BuildScene() {
    engine::Camera::CreateMain({0.0f, 0.0f, -10.0f}, 5.0f);
    engine::CreateObject("ParticlePoolExampleCall").AddComponent<ParticlePoolExampleCall>();
}

// ImGui reports true only in the frame of the click, so holding a button does not spawn again. It
// identifies buttons by label, so labels within the window must differ.
bool Button(const char* label) {
    return ImGui::Button(label, {kButtonWidth, kButtonHeight});
}

/// A point somewhere across the lower middle of the view.
engine::Vec3 SomePoint() {
    return {engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-2.0f, 0.0f), 0.0f};
}

}  // namespace

engine::SceneObject* ParticlePoolExample::SpawnExplosion(Explosion kind, engine::Vec3 at) {
    engine::SceneObject* effect = GetObject(kParticle);
    engine::ParticleSystem* ps = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
    if (ps) {
        const BurstOf burst = Burst(kind);
        // A reused effect still carries the numbers of its last explosion. They are replaced
        // before spawnAtPoint, so they are in place when OnEnable plays the system.
        ps->settings.bursts = {{0.0f, burst.count}};
        ps->settings.startSpeed = burst.speed;
    }
    return spawnAtPoint(effect, at);
}

engine::SceneObject* ParticlePoolExample::ThrowScrap(Scrups kind, engine::Vec3 at) {
    engine::SceneObject* scrap = GetObject(kScrap);
    if (!scrap) return nullptr;
    // The template carries the bolt, and a reused scrap the sprite of its last throw, so the
    // sprite is set on every throw.
    if (auto* sprite = scrap->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite("fx", SpriteOf(kind));
    spawnAtPoint(scrap, at);
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    // The routine belongs to the pool, not to the scrap, so it has to check for itself that the
    // scrap still exists and is active.
    StartCoroutine(_animateScrap(*scrap, {kThrow.x * side, kThrow.y}, kScrapLifeTime));
    return scrap;
}

// Holds a Ref and fetches the pointer again after every wait, because the scrap may be gone by
// then. A scrap switched off elsewhere ends the flight early.
engine::Routine ParticlePoolExample::_animateScrap(engine::Ref<engine::SceneObject> scrap,
                                                   engine::Vec2 velocity, float lifeTime) {
    velocity = velocity * engine::Random::Range(kMinThrowFactor, kMaxThrowFactor);
    float pull = 0.0f;
    float flown = 0.0f;
    while (flown < lifeTime) {
        co_await engine::WaitFixedStep{};
        engine::SceneObject* s = scrap.Get();
        if (!s || !s->ActiveSelf()) co_return;
        const float dt = engine::Time::FixedDeltaTime();
        // The pull itself grows, so the fall steepens: after t seconds about 20 x t x t is lost
        // from the upward speed. A throw at 6 units per second therefore peaks after roughly 0.55
        // seconds.
        pull += kPullGrowth * dt;
        velocity.y -= pull * dt;
        engine::Transform& t = s->GetTransform();
        t.SetPosition(t.Position() + engine::Vec3{velocity.x * dt, velocity.y * dt, 0.0f});
        t.SetRotation(t.Rotation() + kSpin * dt);
        flown += dt;
    }
    if (engine::SceneObject* s = scrap.Get()) s->SetActive(false);
}

// Clear removes particles left from an earlier use before the burst plays again.
void ParticlePoolExampleEffect::OnEnable() {
    if (auto* ps = GetComponent<engine::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
    StartCoroutine(HideWhenDone());
}

engine::Routine ParticlePoolExampleEffect::HideWhenDone() {
    const engine::Ref<engine::ParticleSystem> ps = GetComponent<engine::ParticleSystem>();
    // Waits a frame before the first check, giving the system time to start. Without a particle
    // system the object is hidden after that one frame.
    do {
        co_await engine::NextFrame{};
    } while (ps && ps->IsAlive());
    Owner().SetActive(false);
}

void ParticlePoolExampleCall::Start() {
    ParticlePoolExample& pool = ParticlePoolExample::instance();
    // The pool is created before anything is added to it. The two names added are the ones
    // SpawnExplosion and ThrowScrap ask for.
    pool.CreatePool(pool.Owner());
    pool.Add(ParticlePoolExample::kParticle, kPreloaded);
    pool.Add(ParticlePoolExample::kScrap, kPreloaded);
}

void ParticlePoolExampleCall::OnGUI() {
    using Pool = ParticlePoolExample;
    ImGui::SetNextWindowPos({10.0f, 10.0f});
    // Begin needs its End on every path, so nothing between them may return early.
    ImGui::Begin("ParticlePool", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    Pool& pool = Pool::instance();
    if (Button("Small explosion")) pool.SpawnExplosion(Pool::Explosion::Small, SomePoint());
    if (Button("Large explosion")) pool.SpawnExplosion(Pool::Explosion::Large, SomePoint());
    if (Button("Throw a bolt")) pool.ThrowScrap(Pool::Scrups::Bolt, SomePoint());
    if (Button("Throw a plate")) pool.ThrowScrap(Pool::Scrups::Plate, SomePoint());
    ImGui::End();
}

// Has to run before the scene starts, since Start adds both templates to the pool by name.
void RegisterParticlePoolExample(engine::SceneManager& scenes) {
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    templates.Register(ParticlePoolExample::kParticle, BuildParticle);
    templates.Register(ParticlePoolExample::kScrap, BuildScrap);
    scenes.Register("ParticlePoolExample", BuildScene);  // developer scene
}
