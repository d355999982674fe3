// The cost of a race frame around the player's car: the red car from its template driving over a
// hilly road and throwing a pooled bomb every half second among 50 crates and 10 module cars.
// Prints microseconds of update plus physics per frame (goal: under 500) and heap allocations per
// steady frame (goal: none), beside the baseline of the same road, crates and module cars without
// the player's car, and the ratio of the two. The run with the sound switched off shows what the
// car itself allocates: with sound, each effect the car plays (the throw, the fuse) gets a sound
// source of its own from the audio module.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

#include "FrameFigures.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kCrates = 50;
constexpr int kModuleCars = 10;
constexpr int kWarmUpFrames = 120;
/// A bomb every this many frames, and hidden again this many frames after its throw (what the bomb
/// stepper does when its fuse runs out).
constexpr int kThrowEvery = 30;
constexpr int kFuseFrames = 60;

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-player-car";
    return options;
}

float Height(float x) {
    return 1.5f * std::sin(0.08f * x) + 0.4f * std::sin(0.31f * x);
}

/// The road, the crates along it and the module cars driving toward the player's car.
void BuildRoad() {
    std::vector<engine::Vec2> points;
    for (float x = -50.0f; x <= 3000.0f; x += 0.5f) points.push_back({x, Height(x)});
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
    for (int i = 0; i < kCrates; ++i) {
        const float x = 30.0f + 6.0f * static_cast<float>(i);
        engine::SceneObject& crate = engine::CreateObject("Crate");
        crate.SetTag("Object");
        crate.SetLayer(GameLayers::Objects());
        crate.GetTransform().SetPosition({x, Height(x) + 0.8f, 0.0f});
        crate.AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 1.4f});
        crate.AddComponent<engine::Rigidbody2D>().SetMass(2.0f);
        // Too tough to break, so the frame stays the same from the first to the last.
        crate.AddComponent<ObjectActor>().Health = 1000000;
    }
    const CarsValues::StartData enemy[] = {*CarsValues::StartData::GetCarSettings(true, 0),
                                           *CarsValues::StartData::GetCurrentAISettings(0)};
    for (int i = 0; i < kModuleCars; ++i) {
        const float x = 60.0f + 25.0f * static_cast<float>(i);
        BuildModuleCar(enemy, {x, Height(x) + 2.0f}, ModuleCarRole::Enemy, ModuleCarShape::Enemy(), -1);
    }
}

/// Throws a bomb every kThrowEvery frames and hides each one kFuseFrames later.
class Thrower final : public engine::Component {
public:
    engine::Ref<Car2DController> car;

    Thrower() { thrown_.reserve(16); }

    void Update() override {
        Car2DController* c = car.Get();
        if (!c) return;
        if (++frame_ % kThrowEvery == 0) {
            c->BombModule().Increase(1);
            c->Fire();
        }
        for (const auto& bomb : Pool::instance().allObjectsWithName("Bomb_0")) {
            engine::SceneObject* b = bomb.Get();
            if (!b || !b->ActiveSelf()) continue;
            const auto it =
                std::find_if(thrown_.begin(), thrown_.end(), [&](const Thrown& t) { return t.bomb == bomb; });
            if (it == thrown_.end()) {
                thrown_.push_back({bomb, frame_});
            } else if (frame_ - it->at >= kFuseFrames) {
                b->SetActive(false);
                *it = thrown_.back();
                thrown_.pop_back();
            }
        }
    }

private:
    struct Thrown {
        engine::Ref<engine::SceneObject> bomb;
        int at;
    };
    std::vector<Thrown> thrown_;
    int frame_ = 0;
};

class Race {
public:
    explicit Race(bool withCar) {
        GameLayers::Load();
        RegisterPoolTemplates(eng_.GetTemplates());
        RegisterPlayerCarTemplates(eng_.GetTemplates());
        eng_.Scenes().Register("Race", [withCar] {
            BuildRoad();
            Pool::Init();
            if (!withCar) return;
            engine::SceneObject* obj = engine::Engine::Get().GetTemplates().Instantiate(
                "Car_Player_0", {0.0f, Height(0.0f) + 1.9f, 0.0f}, 0.0f);
            auto* car = obj->GetComponent<Car2DController>();
            Progress::Shop::CarInfo record;
            car->Init(record);
            car->isKinematic(false);
            car->Enabled(true);
            car->EngineModule().Break(false);
            engine::CreateObject("Thrower").AddComponent<Thrower>().car = engine::Ref<Car2DController>(*car);
        });
        eng_.Scenes().Load("Race");
        for (int i = 0; i < kWarmUpFrames; ++i) eng_.Frame(kDt);
    }
    void Frame() { eng_.Frame(kDt); }

private:
    engine::Engine eng_{BenchOptions()};
};

FrameFigures g_car;
FrameFigures g_muted;
FrameFigures g_baseline;

void Run(benchmark::State& state, bool withCar, FrameFigures& out, bool sound = true) {
    Race race(withCar);
    Audio::soundEnabled(sound);
    out = MeasureFrames(state, [&] { race.Frame(); });
}

void BM_PlayerCarFrame(benchmark::State& state) {
    Run(state, true, g_car);
}
BENCHMARK(BM_PlayerCarFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_PlayerCarFrameMuted(benchmark::State& state) {
    Run(state, true, g_muted, false);
}
BENCHMARK(BM_PlayerCarFrameMuted)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_RoadWithoutCarFrame(benchmark::State& state) {
    Run(state, false, g_baseline);
}
BENCHMARK(BM_RoadWithoutCarFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("A race frame with the player's car throwing bombs among %d crates and %d module cars:\n",
                kCrates, kModuleCars);
    std::printf("  %.1f us of update and physics per frame (goal: under 500)\n", g_car.usPerFrame);
    std::printf("  %.3f allocations per steady frame (goal: 0); %.3f with the sound off\n",
                g_car.allocationsPerFrame, g_muted.allocationsPerFrame);
    std::printf(
        "  %.1f us per frame of the same road without the player's car (baseline), %.3f allocations\n",
        g_baseline.usPerFrame, g_baseline.allocationsPerFrame);
    if (g_baseline.usPerFrame > 0.0)
        std::printf("  ratio car / baseline: %.2f\n", g_car.usPerFrame / g_baseline.usPerFrame);
    return 0;
}
