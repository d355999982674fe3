// A frame of the car test road with ten enemy cars of all four packs chasing the player's car from
// behind it (engine, suspension, turbo and health modules, the controller's health bar, turn check,
// bite cool-down and roar watch each): update plus physics per frame and the heap allocations of a
// steady frame (goal: 0), beside the baseline of ten enemies built from the same tuning by the module
// car builder, with no controller, so the gap between the two is what the controller and the enemy
// templates cost. The measured frames end before any enemy catches the car. The pack reaches 91
// units back, past the road's start, so a flat run-up is laid behind the road for it; the figures
// say how many enemies drove on towards the car.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "CarTestRunUp.hpp"
#include "FrameFigures.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/dev/VehicleScenes.hpp"

namespace {

constexpr int kEnemies = 10;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 360;
constexpr double kFrame = 1.0 / 60.0;
/// The enemies start this far behind the car and this far apart.
constexpr float kFirstBehind = 10.0f;
constexpr float kSpacing = 9.0f;
/// The run-up reaches this far behind the last enemy; an enemy that gained this much drove.
constexpr float kRunUpBehind = 20.0f;
constexpr float kDrove = 5.0f;

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-enemies";
    return options;
}

/// Enemy i: packs 1 to 4 in turn, kinds 1 to 3 and a boss last.
int PackOf(int i) {
    return i % 4 + 1;
}
int KindOf(int i) {
    return i == kEnemies - 1 ? 4 : i % 3 + 1;
}

float StartX(int i) {
    return cartest::kStartX - kFirstBehind - kSpacing * static_cast<float>(i);
}

/// The pack's roots and where they started.
struct Placed {
    engine::Ref<engine::SceneObject> root;
    float x = 0.0f;
};
std::vector<Placed> g_placed;

/// Enemies that moved on towards the car since they were placed.
int Drove() {
    int n = 0;
    for (const Placed& p : g_placed) {
        const engine::SceneObject* o = p.root.Get();
        if (o && o->GetTransform().Position().x > p.x + kDrove) ++n;
    }
    return n;
}

void PlaceEnemies(engine::SceneObject& car) {
    for (int i = 0; i < kEnemies; ++i) {
        const float x = StartX(i);
        engine::SceneObject* enemy = engine::Engine::Get().GetTemplates().Instantiate(
            EnemyTemplateName(PackOf(i)), {x, cartest::Height(x) + 2.5f, 0.0f}, 0.0f);
        auto* ai = enemy ? enemy->GetComponent<Car2DAIController>() : nullptr;
        if (!ai) continue;
        ai->constructor().location = PackOf(i);
        ai->constructor().SetCar(KindOf(i));
        ai->Init(&car.GetTransform());
        g_placed.push_back({engine::Ref<engine::SceneObject>(*enemy), x});
    }
}

void PlaceModuleEnemies() {
    const auto start = CarsValues::StartData::GetCarSettings(true, 0);
    for (int i = 0; i < kEnemies; ++i) {
        const float x = StartX(i);
        const auto own =
            CarsValues::StartData::GetCurrentAISettings(CarsValues::AISettingsIndex(KindOf(i), PackOf(i)));
        if (!start || !own) continue;
        const CarsValues::StartData records[] = {*start, *own};
        const ModuleCar built = BuildModuleCar(records, {x, cartest::Height(x) + 2.0f}, ModuleCarRole::Enemy,
                                               ModuleCarShape::Enemy(), 1);
        g_placed.push_back({built.root, x});
    }
}

FrameFigures g_enemies;
FrameFigures g_baseline;
int g_enemiesDrove = 0;
int g_baselineDrove = 0;

void Run(benchmark::State& state, bool controllers, FrameFigures& out, int& drove) {
    engine::Engine eng(BenchOptions());
    engine::Debug::SetEcho(false);
    GameLayers::Load();
    RegisterVehicleScenes(eng.Scenes());
    RegisterVehiclePoolScenes(eng.Scenes());
    eng.Scenes().Load("CarTest");
    eng.Frame(kFrame);
    LayRunUp(StartX(kEnemies - 1) - kRunUpBehind);
    g_placed.clear();
    engine::SceneObject* car = eng.Find("TestCar", false);
    if (car && controllers) {
        PlaceEnemies(*car);
    } else {
        PlaceModuleEnemies();
    }
    for (int i = 0; i < kWarmUpFrames; ++i) eng.Frame(kFrame);
    out = MeasureFrames(state, [&] { eng.Frame(kFrame); });
    drove = Drove();
    state.counters["drove"] = drove;
    engine::Debug::SetEcho(true);
}

void BM_EnemyCars(benchmark::State& state) {
    Run(state, true, g_enemies, g_enemiesDrove);
}
void BM_ModuleEnemiesBaseline(benchmark::State& state) {
    Run(state, false, g_baseline, g_baselineDrove);
}

BENCHMARK(BM_EnemyCars)->Iterations(kMeasuredFrames);
BENCHMARK(BM_ModuleEnemiesBaseline)->Iterations(kMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "Frame of the car test road with its car and %d enemy cars chasing it (update and physics):\n",
        kEnemies);
    std::printf(
        "  %.1f us per frame with the enemy controllers and templates (%d of %d drove towards the car)\n",
        g_enemies.usPerFrame, g_enemiesDrove, kEnemies);
    std::printf(
        "  %.1f us per frame, the same tuning on module-car enemies without a controller (baseline; %d of %d "
        "drove)\n",
        g_baseline.usPerFrame, g_baselineDrove, kEnemies);
    if (g_baseline.usPerFrame > 0.0) {
        std::printf("  ratio enemies / baseline: %.2f\n", g_enemies.usPerFrame / g_baseline.usPerFrame);
    }
    std::printf("  %.3f allocations per steady frame (goal: 0)\n", g_enemies.allocationsPerFrame);
    return 0;
}
