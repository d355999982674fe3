// Ground streaming while a camera drives a level at race speed: the cost of a frame of streaming
// (update and physics, no drawing) and the heap allocations per frame, both for steady frames and
// for frames that place a segment (reshaped mesh, collider and decorations). Goals: no allocation
// in any streaming frame once the pools are warm; placing a segment well under a millisecond.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/GroundTemplates.hpp"
#include "race/level/LevelNode.hpp"
#include "race/level/LevelRules.hpp"
#include "vehicles/GameLayers.hpp"

#include "AllocationCounter.hpp"

namespace {

constexpr double kDt = 1.0 / 60.0;
/// Race speed: 24 units a second.
constexpr float kStep = 0.4f;

struct Result {
    double nsSteady = 0.0;
    double nsPlacing = 0.0;
    double allocSteady = 0.0;
    double allocPlacing = 0.0;
    int placingFrames = 0;
    int steadyFrames = 0;
};
Result g_result;

engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "bm-bench-ground";
    return o;
}

void BM_GroundStreaming(benchmark::State& state) {
    engine::Engine eng(Options());
    GameLayers::Load();
    ground_templates::Register(eng.GetTemplates());
    const std::optional<xmlClassTemplate::LevelData::LevelNode> level =
        xmlClassTemplate::LevelData::LoadLevel("GameData/Level_4_9");
    if (!level) {
        state.SkipWithError("no level 4-9");
        return;
    }
    auto& cam = engine::Camera::CreateMain({}, 14.0f);
    engine::SceneObject& camObj = cam.Owner();
    auto& ground = eng.CreateObject("_Ground").AddComponent<GroundActivation>();
    ground.CreateStack(camObj.GetTransform(), 4, 6);
    const float start = level->startPosition.x;
    const float end = level->FinishPoint().x;
    const auto drive = [&](float x) {
        float y = 0.0f;
        level_rules::GroundHeight(*level, x, y);
        camObj.GetTransform().SetPosition({x, y + 4.0f, -10.0f});
    };
    // Warm up: drives over the whole level grow every buffer and pool to its size (the pooled
    // segments take the entries in a different order on each drive).
    for (int warm = 0; warm < 3; ++warm) {
        ground.Restart(level->l_ground);
        for (float x = start; x < end; x += kStep) {
            drive(x);
            eng.Frame(kDt);
        }
    }
    Result r;
    for (auto _ : state) {
        drive(start);
        ground.Restart(level->l_ground);
        eng.Frame(kDt);
        for (float x = start; x < end; x += kStep) {
            drive(x);
            const std::size_t placedBefore = ground.groundStack.size();
            const std::uint64_t a0 = g_allocations;
            const auto t0 = std::chrono::steady_clock::now();
            eng.Frame(kDt);
            const auto t1 = std::chrono::steady_clock::now();
            const double ns =
                static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
            const double allocs = static_cast<double>(g_allocations - a0);
            const bool placing = ground.groundStack.size() < placedBefore;
            (placing ? r.nsPlacing : r.nsSteady) += ns;
            (placing ? r.allocPlacing : r.allocSteady) += allocs;
            ++(placing ? r.placingFrames : r.steadyFrames);
        }
    }
    r.nsSteady /= std::max(1, r.steadyFrames);
    r.allocSteady /= std::max(1, r.steadyFrames);
    r.nsPlacing /= std::max(1, r.placingFrames);
    r.allocPlacing /= std::max(1, r.placingFrames);
    state.counters["steady_us"] = r.nsSteady / 1000.0;
    state.counters["placing_us"] = r.nsPlacing / 1000.0;
    state.counters["steady_allocs"] = r.allocSteady;
    state.counters["placing_allocs"] = r.allocPlacing;
    g_result = r;
    engine::Layers::Reset();
}
BENCHMARK(BM_GroundStreaming)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "ground streaming over level 4-9: steady frame %.1f us with %.2f allocations (goal 0), "
        "frame placing a segment %.1f us with %.2f allocations (goal 0)\n",
        g_result.nsSteady / 1000.0, g_result.allocSteady, g_result.nsPlacing / 1000.0, g_result.allocPlacing);
    return 0;
}
