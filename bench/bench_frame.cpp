// The cost of a headless frame of the engine core: 10,000 objects with 20,000 components, half of
// them with a frame hook. Prints nanoseconds per hooked component (goal: at most 20) and heap
// allocations per steady frame (goal: none), then where in the frame any allocations happen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/Engine.hpp"

#include "AllocationCounter.hpp"

namespace {

constexpr int kObjects = 10'000;
constexpr int kHooked = kObjects;  // one hooked and one plain component per object
constexpr double kDt = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;

/// A component with a trivial frame hook.
class Ticker final : public engine::Component {
public:
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

/// A component without hooks: it costs the frame nothing.
class Payload final : public engine::Component {
public:
    float value = 0.0f;
};

/// Records the allocation counter at the start of each pass of the frame it takes part in.
class PhaseProbe final : public engine::Component {
public:
    explicit PhaseProbe(std::uint64_t* update, std::uint64_t* late = nullptr)
        : update_(update), late_(late) {}
    void Update() override { *update_ = g_allocations; }
    void LateUpdate() override {
        if (late_) *late_ = g_allocations;
    }

private:
    std::uint64_t* update_;
    std::uint64_t* late_;
};

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-frame";
    return options;
}

void Populate() {
    auto& eng = engine::Engine::Get();
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& obj = eng.CreateObject("Object " + std::to_string(i));
        obj.AddComponent<Ticker>();
        obj.AddComponent<Payload>();
    }
}

struct Measured {
    double nsPerHooked = 0.0;
    double allocationsPerFrame = 0.0;
};
Measured g_last;

void BM_Frame(benchmark::State& state) {
    engine::Engine eng(BenchOptions());
    Populate();
    for (int i = 0; i < kWarmUpFrames; ++i) eng.Frame(kDt);

    const std::uint64_t allocationsBefore = g_allocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) eng.Frame(kDt);
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const auto frames = static_cast<double>(state.iterations());

    g_last.nsPerHooked = ns / (frames * kHooked);
    g_last.allocationsPerFrame = static_cast<double>(g_allocations - allocationsBefore) / frames;
    state.counters["ns_per_hooked"] = g_last.nsPerHooked;
    state.counters["allocs_per_frame"] = g_last.allocationsPerFrame;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

/// Runs steady frames with probes at each pass boundary and prints allocations per pass.
void ReportAllocationPhases() {
    enum Mark { kStart, kFrameBegin, kFirstStep, kFirstUpdate, kLastUpdate, kFirstLate, kDraw, kEnd, kMarks };
    std::uint64_t marks[kMarks] = {};
    std::uint64_t totals[kMarks] = {};

    engine::Engine eng(BenchOptions());
    eng.CreateObject("First probe").AddComponent<PhaseProbe>(&marks[kFirstUpdate], &marks[kFirstLate]);
    Populate();
    eng.CreateObject("Last probe").AddComponent<PhaseProbe>(&marks[kLastUpdate]);
    eng.onFrameBegin.Add([&] { marks[kFrameBegin] = g_allocations; });
    eng.onDraw.Add([&] { marks[kDraw] = g_allocations; });
    // A frame without a physics step leaves the step mark where the frame began.
    eng.physicsStep = [&](float) {
        if (marks[kFirstStep] < marks[kFrameBegin]) marks[kFirstStep] = g_allocations;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) eng.Frame(kDt);

    constexpr int kFrames = 600;
    for (int f = 0; f < kFrames; ++f) {
        marks[kFirstStep] = 0;
        marks[kStart] = g_allocations;
        eng.Frame(kDt);
        marks[kEnd] = g_allocations;
        if (marks[kFirstStep] < marks[kFrameBegin]) marks[kFirstStep] = marks[kFrameBegin];
        for (int m = 1; m < kMarks; ++m) totals[m] += marks[m] - marks[m - 1];
    }

    const char* names[kMarks] = {"",
                                 "clock, time and asset poll (before onFrameBegin)",
                                 "onFrameBegin handlers and fixed steps up to the first physics step",
                                 "rest of the fixed steps and first runs (Start)",
                                 "frame hooks (Update)",
                                 "frame routines",
                                 "late hooks (LateUpdate)",
                                 "draw, end-of-frame routines, destruction, scene loads, compaction"};
    std::printf("Allocations per steady frame by pass (%d frames):\n", kFrames);
    for (int m = 1; m < kMarks; ++m) {
        std::printf("  %-70s %8.3f\n", names[m], static_cast<double>(totals[m]) / kFrames);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Frame of %d objects, %d components, %d with a frame hook:\n", kObjects, 2 * kObjects,
                kHooked);
    std::printf("  %.2f ns per hooked component (goal: at most 20)\n", g_last.nsPerHooked);
    std::printf("  %.3f allocations per steady frame (goal: 0)\n", g_last.allocationsPerFrame);
    ReportAllocationPhases();
    return 0;
}
