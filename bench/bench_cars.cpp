// A frame of the car test road with ten module cars driving (engine, suspension, turbo, health and
// bomb launcher each) over the hills and fifty crates resting ahead: update plus physics per frame
// (goal: under 0.5 ms) and the heap allocations of a steady frame (goal: 0), beside the baseline of
// the same cars with every module switched off and their wheels turned by a plain torque, so the gap
// between the two is what the modules cost. The measured frames end before the first car reaches an
// obstacle: breaking one plays sounds and throws debris, which is not a steady frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameFigures.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/dev/VehicleScenes.hpp"

namespace {

constexpr int kCars = 10;
constexpr int kCrates = 50;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 360;
constexpr double kFrame = 1.0 / 60.0;

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-cars";
    return options;
}

/// The CarTest road with nine more cars behind its own, 12 units apart, and crates in stacks of
/// five ahead of them.
std::vector<ModuleCar> Populate() {
    std::vector<ModuleCar> cars;
    const auto tuning = CarsValues::StartData::GetCarSettings(false, 0);
    for (int i = 1; i < kCars; ++i) {
        const float x = cartest::kStartX - 12.0f * static_cast<float>(i);
        cars.push_back(BuildModuleCar({&*tuning, 1}, {x, cartest::Height(x) + 2.0f}, ModuleCarRole::Player,
                                      ModuleCarShape::Player()));
        cars.back().root->AddComponent<cartest::CarTestDrive>().car = cars.back();
    }
    for (int i = 0; i < kCrates; ++i) {
        const float x = 200.0f + 6.0f * static_cast<float>(i / 5);
        engine::SceneObject& crate = engine::CreateObject("BenchCrate");
        crate.SetLayer(GameLayers::Objects());
        crate.GetTransform().SetPosition({x, cartest::Height(x) + 0.5f + static_cast<float>(i % 5)});
        crate.AddComponent<engine::BoxCollider2D>().SetSize({0.95f, 0.95f});
        crate.AddComponent<engine::Rigidbody2D>();
    }
    return cars;
}

/// The baseline's drive: the same wheel torque and speed cap the engine module gives, with no
/// module behind it.
class PlainDrive : public engine::Component {
public:
    PlainDrive(BodyList wheels, float torque, float maxSpeed)
        : wheels_(std::move(wheels)), torque_(torque), maxSpeed_(maxSpeed) {}
    void Update() override {
        for (const auto& ref : wheels_) {
            engine::Rigidbody2D* wheel = ref.Get();
            if (wheel && wheel->AngularVelocity() > -maxSpeed_) wheel->AddTorque(-100.0f * torque_);
        }
    }

private:
    BodyList wheels_;
    float torque_;
    float maxSpeed_;
};

FrameFigures g_modules;
FrameFigures g_baseline;

void Run(benchmark::State& state, bool modules, FrameFigures& out) {
    engine::Engine eng(BenchOptions());
    engine::Debug::SetEcho(false);
    GameLayers::Load();
    RegisterVehicleScenes(eng.Scenes());
    RegisterVehiclePoolScenes(eng.Scenes());
    eng.Scenes().Load("CarTest");
    eng.Frame(kFrame);
    std::vector<ModuleCar> cars = Populate();
    if (engine::SceneObject* own = eng.Find("TestCar", false)) {
        cars.push_back(own->GetComponent<cartest::CarTestDrive>()->car);
    }
    for (const ModuleCar& car : cars) {
        if (modules) continue;
        const float torque = car.engine->Torque;
        const float maxSpeed = car.engine->MaxSpeed;
        car.SetEnabled(false);
        car.root->GetComponent<cartest::CarTestDrive>()->SetEnabled(false);
        car.root->AddComponent<PlainDrive>(car.wheels, torque, maxSpeed);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) eng.Frame(kFrame);
    out = MeasureFrames(state, [&] { eng.Frame(kFrame); });
    engine::Debug::SetEcho(true);
}

void BM_ModuleCars(benchmark::State& state) {
    Run(state, true, g_modules);
}
void BM_BodiesOnlyBaseline(benchmark::State& state) {
    Run(state, false, g_baseline);
}

BENCHMARK(BM_ModuleCars)->Iterations(kMeasuredFrames);
BENCHMARK(BM_BodiesOnlyBaseline)->Iterations(kMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Frame of the car test road with %d module cars and %d crates (update and physics):\n", kCars,
                kCrates);
    std::printf("  %.1f us per frame with the car modules (goal: at most 500)\n", g_modules.usPerFrame);
    std::printf("  %.1f us per frame, the same cars driven by a plain torque, modules off (baseline)\n",
                g_baseline.usPerFrame);
    if (g_baseline.usPerFrame > 0.0) {
        std::printf("  ratio modules / baseline: %.2f\n", g_modules.usPerFrame / g_baseline.usPerFrame);
    }
    std::printf("  %.3f allocations per steady frame (goal: 0)\n", g_modules.allocationsPerFrame);
    return 0;
}
