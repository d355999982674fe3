// A frame of the car test road with the player's car standing at its start and throwing a bomb
// every half second, the six kinds in turn, onto 50 crates behind it, with 10 module cars driving
// off ahead: update plus physics per frame and the heap allocations per frame while the bombs fly,
// blast, throw their fragments and burn (goal: 0), beside the same road and cars with no bombs, so
// the gap between the two is what the bombs cost. The crates are too tough to break, so the load
// stays the same over the measured frames.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FrameFigures.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/dev/VehicleScenes.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/weapons/BombLogic.hpp"

namespace {

constexpr int kCrates = 50;
constexpr int kCars = 10;
constexpr int kWarmUpFrames = 480;
constexpr int kMeasuredFrames = 600;
constexpr double kFrame = 1.0 / 60.0;
/// A bomb every 30 frames.
constexpr int kThrowEvery = 30;
/// The bombs come down some 15 units behind a standing car: the crates stand in ten columns of five
/// around there.
constexpr float kFirstCrateX = -22.0f;
constexpr float kCrateStep = 1.2f;
constexpr int kCrateColumns = 10;

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-weapons";
    return options;
}

void PlaceCrates() {
    for (int i = 0; i < kCrates; ++i) {
        const float x = kFirstCrateX + kCrateStep * static_cast<float>(i % kCrateColumns);
        const float y = cartest::Height(x) + 0.6f + kCrateStep * static_cast<float>(i / kCrateColumns);
        engine::SceneObject& crate = engine::CreateObject("Crate");
        crate.SetLayer(GameLayers::Objects());
        crate.SetTag("Object");
        crate.GetTransform().SetPosition({x, y, 0.0f});
        crate.AddComponent<engine::SpriteRenderer>("obstacles", "crate_wood");
        crate.AddComponent<engine::Rigidbody2D>().SetMass(2.0f);
        crate.AddComponent<engine::BoxCollider2D>().SetSize({1.1f, 1.1f});
        crate.AddComponent<ObjectActor>().Health = 1000000;
    }
}

void PlaceCars() {
    const auto start = CarsValues::StartData::GetCarSettings(true, 0);
    const auto own = CarsValues::StartData::GetCurrentAISettings(0);
    if (!start || !own) return;
    const CarsValues::StartData records[] = {*start, *own};
    for (int i = 0; i < kCars; ++i) {
        const float x = 15.0f + 9.0f * static_cast<float>(i);
        BuildModuleCar(records, {x, cartest::Height(x) + 2.0f}, ModuleCarRole::Enemy, ModuleCarShape::Enemy(),
                       1);
    }
}

/// The car stands still (no driver, wheels locked) and throws as the player's car does.
Car2DWeaponModuleBase* ArmCar(engine::SceneObject& car) {
    if (auto* drive = car.GetComponent<cartest::CarTestDrive>()) drive->SetEnabled(false);
    if (auto* e = car.GetComponent<Car2DEngineModuleBase>()) e->Break(true);
    auto* weapon = car.GetComponent<Car2DWeaponModuleBase>();
    if (!weapon) return nullptr;
    weapon->_Barrel().MaxValue = 1000.0f;
    weapon->_Barrel().Value(1000.0f);
    weapon->ShootCallback = [](engine::SceneObject& bomb) { BombLogic::instance().bomb(bomb); };
    return weapon;
}

void Throw(Car2DWeaponModuleBase& weapon, const engine::SceneObject& car, int kind) {
    engine::SceneObject* bomb = Pool::instance().GetObject(Pool::Name(static_cast<Pool::Bombs>(kind)));
    auto* body = bomb ? bomb->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) return;
    bomb->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    const engine::Vec3 at = car.GetTransform().TransformPoint({-2.9f, 0.6f, 0.0f});
    weapon.Fire(*body, at.xy(), {-1.0f, 1.0f});
}

FrameFigures g_bombs;
FrameFigures g_baseline;

void Run(benchmark::State& state, bool bombs, FrameFigures& out) {
    engine::Engine eng(BenchOptions());
    engine::Debug::SetEcho(false);
    GameLayers::Load();
    RegisterVehicleScenes(eng.Scenes());
    RegisterVehiclePoolScenes(eng.Scenes());
    eng.Scenes().Load("CarTest");
    eng.Frame(kFrame);
    engine::SceneObject* car = eng.Find("TestCar", false);
    Car2DWeaponModuleBase* weapon = car ? ArmCar(*car) : nullptr;
    PlaceCrates();
    PlaceCars();
    int frame = 0;
    int kind = 0;
    const auto step = [&] {
        if (bombs && weapon && frame % kThrowEvery == 0) Throw(*weapon, *car, kind++ % 6);
        ++frame;
        eng.Frame(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    out = MeasureFrames(state, [&] { step(); });
    engine::Debug::SetEcho(true);
}

void BM_BombsAmongCrates(benchmark::State& state) {
    Run(state, true, g_bombs);
}
void BM_NoBombsBaseline(benchmark::State& state) {
    Run(state, false, g_baseline);
}

BENCHMARK(BM_BombsAmongCrates)->Iterations(kMeasuredFrames);
BENCHMARK(BM_NoBombsBaseline)->Iterations(kMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "Frame of the car test road, the car throwing a bomb every %d frames onto %d crates, %d module\n"
        "cars driving ahead (update and physics):\n",
        kThrowEvery, kCrates, kCars);
    std::printf("  %.1f us per frame with the bombs\n", g_bombs.usPerFrame);
    std::printf("  %.1f us per frame without them (baseline)\n", g_baseline.usPerFrame);
    if (g_baseline.usPerFrame > 0.0) {
        std::printf("  ratio bombs / baseline: %.2f\n", g_bombs.usPerFrame / g_baseline.usPerFrame);
    }
    std::printf("  %.3f allocations per frame with the bombs (goal: 0), %.3f without\n",
                g_bombs.allocationsPerFrame, g_baseline.allocationsPerFrame);
    return 0;
}
