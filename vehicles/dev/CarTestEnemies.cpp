#include "vehicles/dev/CarTestEnemies.hpp"

#include <cstdio>
#include <string>

#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"

namespace cartest {
namespace {

/// A wave comes in when the car is this far before its lip; its enemy starts this far past it.
constexpr float kComeInBefore = 75.0f;
constexpr float kEnemyPastLip = 26.0f;
/// An enemy drives at the car once it heads for it faster than this.
constexpr float kComingSpeed = 3.0f;
/// Percent of its health an enemy loses in the stand-in blast, and the hit an obstacle takes: two
/// blasts wreck any enemy (the first shows its damage skin) and break a wave's wall.
constexpr float kBlastPercent = 55.0f;
constexpr float kBlastHit = 160.0f;

/// The shadow the race gives an enemy car.
constexpr float kEnemyShadow = 1.1f;

constexpr const char* kKindNames[] = {"", "biter", "chomper", "bomber", "boss"};

float Ramp(float x, float lip, float height) {
    const float u = x - (lip - kJumpRun);
    if (u < 0.0f || x > lip) return 0.0f;
    const float t = u / kJumpRun;
    return height * t * t;
}

/// A line of the chase's story, stamped with the game time.
void Say(const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "CarTest %.1f s: ", engine::Time::Now());
    engine::Debug::Log(stamp + line);
}

}  // namespace

float WaveJumps(float x) {
    float h = 0.0f;
    for (const Wave& w : kWaves) h += Ramp(x, w.lip, w.kind == 4 ? kBossJumpHeight : kJumpHeight);
    return h;
}

void CarTestEnemies::Update() {
    const engine::SceneObject* c = car.Get();
    if (!c) return;
    if (next_ < kWaves.size() && c->GetTransform().Position().x > kWaves[next_].lip - kComeInBefore)
        Spawn(next_++);
    Follow();
    if (BombPressed()) Blast();
}

void CarTestEnemies::Spawn(std::size_t wave) {
    const Wave& w = kWaves[wave];
    const float x = w.lip + kEnemyPastLip;
    engine::SceneObject* enemy = engine::Engine::Get().GetTemplates().Instantiate(
        EnemyTemplateName(w.pack), {x, Height(x) + 3.0f, 0.0f}, 0.0f);
    auto* ai = enemy ? enemy->GetComponent<Car2DAIController>() : nullptr;
    if (!ai) return;
    ai->constructor().location = w.pack;
    ai->constructor().SetCar(w.kind);
    ai->Init(&car->GetTransform());
    // As the race sets an enemy up: its shadow, and a place among the active enemies.
    enemy->AddComponent<Shadow>().Set(kEnemyShadow, ShadowType::FixedSize);
    if (auto* race = GetComponent<CarTestRace>()) race->activeAIs->emplace_back(*ai);
    enemy_ = ai;
    current_ = static_cast<int>(wave);
    Say("pack " + std::to_string(w.pack) + " sends its " + kKindNames[w.kind] + " past the jump at " +
        std::to_string(static_cast<int>(w.lip)));
}

void CarTestEnemies::Follow() {
    Car2DAIController* ai = enemy_.Get();
    if (!ai || current_ < 0 || !ai->Owner().ActiveSelf()) return;
    Tally& t = tally[static_cast<std::size_t>(current_)];
    const auto* body = ai->GetComponent<engine::Rigidbody2D>();
    const float towardCar = body ? body->Velocity().x * (ai->isAhead ? -1.0f : 1.0f) : 0.0f;
    if (!t.came && ai->isAhead && towardCar > kComingSpeed) {
        t.came = true;
        Say("it drives at the car");
    }
    if (t.came && !t.turned && !ai->isAhead) {
        t.turned = true;
        Say("the car flew over it: it turns around and chases");
    }
}

void CarTestEnemies::OnBite(float damage) {
    if (current_ < 0) return;
    ++tally[static_cast<std::size_t>(current_)].bites;
    char amount[16];
    std::snprintf(amount, sizeof amount, "%.1f", damage);
    Say(std::string("it bites the car for ") + amount);
}

void CarTestEnemies::OnKilled(const Car2DAIController& enemy, int rubies) {
    if (current_ < 0 || &enemy != enemy_.Get()) return;
    Tally& t = tally[static_cast<std::size_t>(current_)];
    t.wrecked = true;
    const Wave& w = kWaves[static_cast<std::size_t>(current_)];
    Say("wrecked into its debris, " + std::to_string(rubies) + " rubies");
    const bool whole = t.came && t.turned && t.bites > 0;
    Say("pack " + std::to_string(w.pack) + (whole ? " done" : " cut short") + ": came " +
        (t.came ? "yes" : "no") + ", turned " + (t.turned ? "yes" : "no") + ", bites " +
        std::to_string(t.bites));
    if (static_cast<std::size_t>(current_) + 1 < kWaves.size()) return;
    for (const Tally& each : tally) {
        if (!(each.came && each.turned && each.bites > 0 && each.wrecked)) return;
    }
    Say("every pack came at the car, turned around, bit and was wrecked");
}

void CarTestEnemies::Blast() {
    const engine::SceneObject* c = car.Get();
    if (!c) return;
    const engine::Vec3 at = c->GetTransform().Position();
    Pool::Animate(Pool::Explosion::exp26, at);
    Audio::PlayAsync("exp_tnt_05_sn");
    const auto near = [at](const engine::Component& target) {
        return (target.GetTransform().Position().xy() - at.xy()).Length() < kBlastRadius;
    };
    engine::Engine& eng = engine::Engine::Get();
    for (Car2DAIController* ai : eng.FindObjectsOfType<Car2DAIController>()) {
        if (near(*ai)) ai->SetDamage(kBlastPercent);
    }
    for (ObjectActor* obstacle : eng.FindObjectsOfType<ObjectActor>()) {
        if (near(*obstacle)) obstacle->Owner().SendMessage("OnHit", kBlastHit);
    }
}

}  // namespace cartest
