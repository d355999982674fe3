// A race-sized frame on the car test road: the player's car, ten enemy cars of all four packs
// chasing it, fifty crates ahead, the race object pool's 798 copies, a hundred ground shadows in
// use, the sky trash around the camera and a meteor shower that never stops (a new one starts as
// each ends). Prints update plus physics per frame (goal: under 0.5 ms), the heap allocations of a
// steady frame (goal: 0) with where they happen, and the share of each pass of the frame. The frame
// is measured with the sound switched off: the audio module adds a sound source for every effect it
// starts, and the meteors start one at each impact. The enemies reach 91 units back, past the road's
// start, so a flat run-up is laid behind the road for them; the figures say how many drove on
// towards the car. The same frame with 0, 5, 20 and 40 enemies follows, as a table of the frame
// against the pack's size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "CarTestRunUp.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "services/games/GameCenter.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/dev/VehicleScenes.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/PoolTemplates.hpp"
#include "vehicles/pool/ScrapCommonLogic.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/pool/SpaceTrashGenerator.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEnemies = 10;
constexpr int kCrates = 50;
constexpr int kShadows = 100;
constexpr int kWarmUpFrames = 180;
constexpr int kMeasuredFrames = 600;
constexpr double kFrame = 1.0 / 60.0;
/// Enough health that the meteors never take an enemy out of the frame.
constexpr float kEnemyHealth = 1e9f;
/// The enemies start this far behind the car and this far apart; the run-up reaches this far behind
/// the last one; an enemy that gained this much drove.
constexpr float kFirstBehind = 10.0f;
constexpr float kSpacing = 9.0f;
constexpr float kRunUpBehind = 20.0f;
constexpr float kDrove = 5.0f;

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-race-frame";
    return options;
}

/// Where in the frame the time goes: stamps at each pass boundary, summed over the measured frames.
struct Passes {
    Clock::time_point start, begin, update, late, draw;
    std::uint64_t aStart = 0, aBegin = 0, aUpdate = 0, aLate = 0, aDraw = 0;
    std::uint64_t allocs[5] = {};
    double worldStep = 0.0;  // seconds inside the physics world's step, this frame
    double before = 0.0, physics = 0.0, world = 0.0, frame = 0.0, lateHooks = 0.0, rest = 0.0;
    /// Frames summed, over every run of the benchmark (--benchmark_repetitions runs it again).
    std::uint64_t frames = 0;
    bool measuring = false;

    void Add(Clock::time_point end) {
        if (!measuring) return;
        ++frames;
        const auto s = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double>(b - a).count();
        };
        before += s(start, begin);
        physics += s(begin, update) - worldStep;
        world += worldStep;
        frame += s(update, late);
        lateHooks += s(late, draw);
        rest += s(draw, end);
        allocs[0] += aBegin - aStart;
        allocs[1] += aUpdate - aBegin;
        allocs[2] += aLate - aUpdate;
        allocs[3] += aDraw - aLate;
        allocs[4] += g_allocations - aDraw;
    }
};
Passes g_passes;

/// The first frame hook and the first late hook of every frame: made before the scene, and kept
/// across its load, it is first in both lists.
class PassProbe final : public engine::Component {
public:
    void Update() override {
        g_passes.update = Clock::now();
        g_passes.aUpdate = g_allocations;
    }
    void LateUpdate() override {
        g_passes.late = Clock::now();
        g_passes.aLate = g_allocations;
    }
};

/// Starts a new meteor shower over the camera whenever the last one has ended (as the manager
/// does, without the road's stand-in race logging the HUD timer each time).
class EndlessShower final : public engine::Component {
public:
    void Update() override {
        const SuperBonusesManager& bonuses = SuperBonusesManager::instance();
        MeteorShowerScript* shower = bonuses.Meteor.Get();
        engine::SceneObject* camera = bonuses.NeutralTarget.Get();
        if (!shower || !camera || shower->Owner().ActiveSelf()) return;
        shower->Owner().SetActive(true);
        shower->Activate(*camera);
    }
};

int PackOf(int i) {
    return i % 4 + 1;
}
/// Kinds 1 to 3 in turn, the last of the pack a boss.
int KindOf(int i, int count) {
    return i == count - 1 ? 4 : i % 3 + 1;
}

float StartX(int i) {
    return cartest::kStartX - kFirstBehind - kSpacing * static_cast<float>(i);
}

/// The enemies and where they started.
struct Placed {
    engine::Ref<engine::SceneObject> root;
    float x = 0.0f;
};
std::vector<Placed> g_placed;

/// `count` enemies behind the car, chasing it, each with the race's shadow and on the active list.
void PlaceEnemies(engine::SceneObject& car, cartest::CarTestRace& race, int count) {
    LayRunUp(StartX(count - 1) - kRunUpBehind);
    g_placed.clear();
    for (int i = 0; i < count; ++i) {
        const float x = StartX(i);
        engine::SceneObject* enemy = engine::Engine::Get().GetTemplates().Instantiate(
            EnemyTemplateName(PackOf(i)), {x, cartest::Height(x) + 2.5f, 0.0f}, 0.0f);
        auto* ai = enemy ? enemy->GetComponent<Car2DAIController>() : nullptr;
        if (!ai) continue;
        ai->constructor().location = PackOf(i);
        ai->constructor().SetCar(KindOf(i, count));
        ai->Init(&car.GetTransform());
        ai->HealthModule().UpdateModuleValue(kEnemyHealth);
        ai->Explosive = 0.0f;  // a bomber that blows itself up would leave the frame
        enemy->AddComponent<Shadow>().Set(1.1f, ShadowType::FixedSize);
        race.activeAIs->emplace_back(*ai);
        g_placed.push_back({engine::Ref<engine::SceneObject>(*enemy), x});
    }
}

/// Enemies that moved on towards the car since they were placed.
int Drove() {
    int n = 0;
    for (const Placed& p : g_placed) {
        const engine::SceneObject* o = p.root.Get();
        if (o && o->GetTransform().Position().x > p.x + kDrove) ++n;
    }
    return n;
}

/// Fifty crates that take the meteors' blasts without breaking, in piles of five along the road
/// ahead, past where the car gets to while the frames are measured.
void PlaceCrates() {
    for (int i = 0; i < kCrates; ++i) {
        const float x = 220.0f + 15.0f * static_cast<float>(i / 5) + 1.1f * static_cast<float>(i % 5);
        engine::SceneObject& crate = engine::CreateObject("BenchCrate" + std::to_string(i));
        crate.SetActive(false);
        crate.SetLayer(GameLayers::Objects());
        crate.SetTag("Object");
        crate.GetTransform().SetPosition({x, cartest::Height(x) + 0.6f, 0.0f});
        crate.AddComponent<engine::SpriteRenderer>("obstacles", "crate_wood");
        crate.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
        crate.AddComponent<engine::Rigidbody2D>().SetMass(2.0f);
        crate.AddComponent<ObjectActor>().Health = 0;  // immortal: fixed when it wakes
        crate.AddComponent<Shadow>().Set(0.5f, ShadowType::SmartSize);
        crate.SetActive(true);
    }
}

/// Rubies floating over the road fill the shadow stock up to its hundred.
void PlaceFloaters(int count) {
    for (int i = 0; i < count; ++i) {
        const float x = 20.0f + 6.0f * static_cast<float>(i);
        engine::SceneObject& ruby = engine::CreateObject("BenchRuby" + std::to_string(i));
        ruby.SetActive(false);
        ruby.GetTransform().SetPosition({x, cartest::Height(x) + 2.0f, 0.0f});
        ruby.AddComponent<engine::SpriteRenderer>("fx", "star");
        ruby.AddComponent<Shadow>().Set(0.15f, ShadowType::FixedSize);
        ruby.SetActive(true);
    }
}

struct Figures {
    double usPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
    std::size_t shadows = 0;
    std::size_t sky = 0;
    int drove = 0;
};
/// The figures of each pack size run, by its number of enemies; the passes are timed for kEnemies.
std::map<int, Figures> g_runs;

void BM_RaceFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    engine::Engine eng(BenchOptions());
    engine::Debug::SetEcho(false);
    GameLayers::Load();
    RegisterVehicleScenes(eng.Scenes());
    RegisterVehiclePoolScenes(eng.Scenes());
    engine::SceneObject& probe = eng.CreateObject("_passProbe");
    probe.AddComponent<PassProbe>();
    eng.DontDestroyOnLoad(probe);
    eng.onFrameBegin.Add([] {
        g_passes.begin = Clock::now();
        g_passes.aBegin = g_allocations;
    });
    eng.onDraw.Add([] {
        g_passes.draw = Clock::now();
        g_passes.aDraw = g_allocations;
    });
    eng.Scenes().Load("CarTest");
    eng.Frame(kFrame);  // the load
    eng.Frame(kFrame);  // the road's first runs: the pool, the shadow stock and the bonuses set up
    engine::SceneObject* car = eng.Find("TestCar", false);
    auto* race = engine::FindObjectOfType<cartest::CarTestRace>();
    engine::Camera* camera = engine::Camera::Main();
    if (!car || !race || !camera) {
        state.SkipWithError("the car test road did not load");
        return;
    }
    PlaceEnemies(*car, *race, enemies);
    PlaceCrates();
    PlaceFloaters(kShadows - static_cast<int>(eng.FindObjectsOfType<Shadow>().size()));
    SpaceTrashGenerator::instance().Target(&camera->Owner());
    engine::CreateObject("_endlessShower").AddComponent<EndlessShower>();
    ScrapCommonLogic::instance();  // the debris stepper, made before the first ice or wreck needs it
    // Tables read at the first broken obstacle: the achievements, the debris pictures' names and
    // their collection (the race's entrance lists it among the scene's sprites; the road does not).
    GameCenter::OnObstacleDestroy();
    Pool::SpriteName(Pool::ScrapDynamic::sc_boxes1);
    engine::SpriteLibrary::Get().Collection(kScrapsCollection);
    // Every effect started adds a sound source in the audio module; the frame is measured with the
    // sound switched off, as a player may have it.
    Audio::soundEnabled(false);

    // Time the physics world's own step apart from the step hooks and notices around it.
    engine::PhysicsWorld::Get();
    auto step = eng.physicsStep;
    eng.physicsStep = [step](float dt) {
        const auto t0 = Clock::now();
        step(dt);
        g_passes.worldStep += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) eng.Frame(kFrame);

    g_passes.measuring = enemies == kEnemies;
    const std::uint64_t before = g_allocations;
    const auto start = Clock::now();
    for (auto _ : state) {
        g_passes.worldStep = 0.0;
        g_passes.start = Clock::now();
        g_passes.aStart = g_allocations;
        eng.Frame(kFrame);
        g_passes.Add(Clock::now());
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    g_passes.measuring = false;
    const auto frames = static_cast<double>(state.iterations());
    Figures& f = g_runs[enemies];
    f.usPerFrame = us / frames;
    f.allocationsPerFrame = static_cast<double>(g_allocations - before) / frames;
    f.shadows = ShadowPool::instance().objectsWithShadow.size();
    f.sky = SpaceTrashGenerator::instance().Objects.size();
    f.drove = Drove();
    state.counters["us_per_frame"] = f.usPerFrame;
    state.counters["allocs_per_frame"] = f.allocationsPerFrame;
    state.counters["drove"] = f.drove;
    engine::Debug::SetEcho(true);
}
// Ten enemies is the race's figure; the other pack sizes show how the frame grows with them.
BENCHMARK(BM_RaceFrame)->Arg(kEnemies)->Arg(0)->Arg(5)->Arg(20)->Arg(40)->Iterations(kMeasuredFrames);

void PrintShare(const char* name, double seconds, double total) {
    const double frames = g_passes.frames > 0 ? static_cast<double>(g_passes.frames) : 1.0;
    std::printf("    %-58s %7.1f us  %5.1f %%\n", name, seconds * 1e6 / frames,
                total > 0.0 ? 100.0 * seconds / total : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& g = g_runs[kEnemies];
    std::printf(
        "Race-sized frame: the car, %d enemy cars chasing (%d drove towards it), %d crates, the 798-copy "
        "pool,\n"
        "%zu shadows, ",
        kEnemies, g.drove, kCrates, g.shadows);
    std::printf("%zu sky objects and a meteor shower running (update and physics, no drawing):\n", g.sky);
    std::printf("  %.1f us per frame (goal: under 500)\n", g.usPerFrame);
    std::printf("  %.3f allocations per steady frame (goal: 0)\n", g.allocationsPerFrame);
    const Passes& p = g_passes;
    const double frames = p.frames > 0 ? static_cast<double>(p.frames) : 1.0;
    const double total = p.before + p.physics + p.world + p.frame + p.lateHooks + p.rest;
    std::printf("  share of each pass, per frame:\n");
    PrintShare("clock, input and asset poll", p.before, total);
    PrintShare("physics world steps", p.world, total);
    PrintShare("step hooks, contact notices, step routines and first runs", p.physics, total);
    PrintShare("frame hooks and frame routines", p.frame, total);
    PrintShare("late hooks (the shadows)", p.lateHooks, total);
    PrintShare("draw (headless: the GUI's logic), end of frame, destruction", p.rest, total);
    std::printf(
        "  allocations per frame: before the steps %.3f, physics %.3f, frame %.3f, late %.3f, rest %.3f\n",
        static_cast<double>(p.allocs[0]) / frames, static_cast<double>(p.allocs[1]) / frames,
        static_cast<double>(p.allocs[2]) / frames, static_cast<double>(p.allocs[3]) / frames,
        static_cast<double>(p.allocs[4]) / frames);
    // The frame against the pack's size: the cost of each enemy should stay the same.
    const auto none = g_runs.find(0);
    std::printf("  by the number of enemies (the same road, crates, pool and shower):\n");
    std::printf("    %8s %8s %14s %18s %10s\n", "enemies", "drove", "us per frame", "us per enemy added",
                "allocs");
    for (const auto& [count, f] : g_runs) {
        std::printf("    %8d %8d %14.1f", count, f.drove, f.usPerFrame);
        if (count > 0 && none != g_runs.end()) {
            std::printf(" %18.1f", (f.usPerFrame - none->second.usPerFrame) / count);
        } else {
            std::printf(" %18s", "");
        }
        std::printf(" %10.3f\n", f.allocationsPerFrame);
    }
    return 0;
}
