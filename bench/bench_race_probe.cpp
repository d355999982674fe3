// The race probe on the densest story level, 4-9: the whole level build, from the call to the end
// of the first frame, with its parts (goal: under 100 ms), and a frame of the probe with every
// activator streaming and ten enemy cars live, split into physics and the rest of the update (goal:
// under 0.5 ms together), with its heap allocations. The frames are measured once the probe's car
// stands at the finish and the ten cars have caught up with it: the most the streaming and the
// physics carry at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AllocationCounter.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "race/RaceTemplates.hpp"
#include "race/dev/RaceProbe.hpp"
#include "race/level/AIActivator.hpp"
#include "race/level/LevelBuilder.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPack = 4;
constexpr int kLevel = 9;
constexpr int kEnemies = 10;
/// The probe drives 4-9 in about two minutes of game time; it gives up after four.
constexpr int kMaxFramesToTen = 60 * 240;
constexpr int kMeasuredFrames = 300;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "bm-bench-race-probe";
    return o;
}

void Register(engine::Engine& eng) {
    GameLayers::Load();
    RegisterRaceTemplates(eng.GetTemplates());
}

engine::Camera& MakeCamera() {
    auto& cam = engine::Camera::CreateMain({}, 12.0f);
    cam.Owner().AddComponent<CarFollow>();
    return cam;
}

struct BuildResult {
    double total = 0.0;
    double firstFrame = 0.0;
    LevelBuilder::BuildTimes parts;
};
BuildResult g_build;

struct FrameResult {
    double frameUs = 0.0;
    double physicsUs = 0.0;
    double allocs = 0.0;
    int fewestLive = 0;
    int framesToTen = 0;
};
FrameResult g_frame;

void BM_LevelBuild(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    BuildResult best;
    best.total = 1e9;
    for (auto _ : state) {
        engine::Engine eng(Options());
        Register(eng);
        MakeCamera();
        LevelBuilder& builder = eng.CreateObject(LevelBuilder::kObjectName).AddComponent<LevelBuilder>();
        const auto t0 = Clock::now();
        builder.StartBuilding(kPack, kLevel, {});
        const auto t1 = Clock::now();
        eng.Frame(kFrame);
        const auto t2 = Clock::now();
        const double total = Ms(t2 - t0);
        if (total < best.total) best = {total, Ms(t2 - t1), builder.lastBuild};
        engine::Layers::Reset();
    }
    state.counters["build_ms"] = best.total;
    g_build = best;
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProbeFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Engine eng(Options());
    Register(eng);
    MakeCamera();
    RaceProbe::Options options;
    options.pack = kPack;
    options.level = kLevel;
    options.log = false;
    options.bite = false;
    eng.CreateObject("_raceProbe").AddComponent<RaceProbe>(options);
    eng.Frame(kFrame);
    const LevelBuilder* builder = LevelBuilder::Find();
    const AIActivator* ai = builder ? builder->aiActivator.Get() : nullptr;
    if (!ai) {
        state.SkipWithError("no probe");
        return;
    }
    int frames = 0;
    while (ai->Driving() < kEnemies && frames < kMaxFramesToTen) {
        eng.Frame(kFrame);
        ++frames;
    }
    double physics = 0.0;
    const auto step = eng.physicsStep;
    eng.physicsStep = [&](float dt) {
        const auto t0 = Clock::now();
        step(dt);
        physics += Ms(Clock::now() - t0);
    };
    FrameResult r;
    r.framesToTen = frames;
    r.fewestLive = kEnemies;
    double total = 0.0;
    std::uint64_t allocs = 0;
    int measured = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const std::uint64_t a0 = g_allocations;
            const auto t0 = Clock::now();
            eng.Frame(kFrame);
            total += Ms(Clock::now() - t0);
            allocs += g_allocations - a0;
            r.fewestLive = std::min(r.fewestLive, ai->Driving());
            ++measured;
        }
    }
    eng.physicsStep = step;
    r.frameUs = 1000.0 * total / measured;
    r.physicsUs = 1000.0 * physics / measured;
    r.allocs = static_cast<double>(allocs) / measured;
    state.counters["frame_us"] = r.frameUs;
    state.counters["physics_us"] = r.physicsUs;
    state.counters["allocs"] = r.allocs;
    g_frame = r;
    engine::Layers::Reset();
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_ProbeFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const BuildResult& b = g_build;
    std::printf("level 4-9 built to its first frame in %.1f ms (goal 100): %s, first frame %.1f\n", b.total,
                b.parts.Text().c_str(), b.firstFrame);
    const FrameResult& f = g_frame;
    std::printf(
        "race probe frame on 4-9 with %d enemies driving (at least %d through the measured frames, ten "
        "reached after %d frames): %.1f us (goal 500) = physics %.1f us + update %.1f us; %.2f allocations "
        "per frame\n",
        kEnemies, f.fewestLive, f.framesToTen, f.frameUs, f.physicsUs, f.frameUs - f.physicsUs, f.allocs);
    return 0;
}
