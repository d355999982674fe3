// The cost of a busy race frame whose engine costs could grow with the race: 2,000 objects, 1,000
// live routines on 100 owners, 100 bodies resting inside trigger colliders (so trigger stay notices
// flow every physics step), 40 type lookups and one lookup of every sensor per frame, a steady
// stream of routine starts, and one routine owner switched off and on again each frame (which
// stops its routines and starts them anew). Prints microseconds per frame beside a baseline of
// the same frame whose lookups walk every object as type lookups once did, nanoseconds per lookup
// both ways, and heap allocations per steady frame (goal: none).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include "AllocationCounter.hpp"

namespace {

constexpr int kFillers = 2'000;
constexpr int kTriggers = 100;
constexpr int kOwners = 100;
constexpr int kRoutinesPerOwner = 10;  // eight loops, a parent and the child it awaits
constexpr int kLookupRounds = 10;      // four lookups each
constexpr int kLookups = 4 * kLookupRounds;
constexpr int kStartsPerFrame = 10;
constexpr double kDt = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;

std::uint64_t g_stays = 0;
std::uint64_t g_work = 0;

/// Scenery: a plain component on each of the objects a walk has to pass.
class Filler final : public engine::Component {};

/// A trigger that counts the bodies resting inside it, step after step.
class Sensor final : public engine::Component {
public:
    void OnTriggerStay2D(engine::Collider2D&) override { ++g_stays; }
};

/// A type no object has: the lookups that find nothing.
class Missing final : public engine::Component {};

/// Owns ten routines, started whenever it is switched on: frame, game-time and physics-step loops,
/// and a parent that awaits one short child after another.
class Worker final : public engine::Component {
public:
    void OnEnable() override {
        for (int i = 0; i < 4; ++i) StartCoroutine(EveryFrame());
        for (int i = 0; i < 2; ++i) StartCoroutine(EverySeconds(0.25f));
        for (int i = 0; i < 2; ++i) StartCoroutine(EveryStep());
        StartCoroutine(Parent());
    }

private:
    static engine::Routine EveryFrame() {
        for (;;) {
            ++g_work;
            co_await engine::NextFrame{};
        }
    }
    static engine::Routine EverySeconds(float seconds) {
        for (;;) {
            ++g_work;
            co_await engine::WaitSeconds{seconds};
        }
    }
    static engine::Routine EveryStep() {
        for (;;) {
            ++g_work;
            co_await engine::WaitFixedStep{};
        }
    }
    static engine::Routine Child(int frames) {
        co_await engine::WaitFrames{frames};
        ++g_work;
    }
    static engine::Routine Parent() {
        for (;;) co_await Child(3);
    }
};

/// Walks every object the way type lookups once did.
template <class T>
T* WalkFirst(const engine::Engine& eng) {
    for (const auto& o : eng.Objects()) {
        if (!o || o->IsDestroying() || !o->ActiveInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}
template <class T>
void WalkAll(const engine::Engine& eng, std::vector<T*>& out) {
    for (const auto& o : eng.Objects()) {
        if (o && !o->IsDestroying() && o->ActiveInHierarchy()) o->GetComponents<T>(out);
    }
}

/// The per-frame game code: looks components up, starts short routines and switches one owner off
/// and on again.
class Director final : public engine::Component {
public:
    explicit Director(bool walk) : walk_(walk) { sensors_.reserve(kTriggers); }

    void Update() override {
        for (int i = 0; i < kLookupRounds; ++i) {
            g_work += Found<Sensor>() + Found<Director>() + Found<Worker>() + Found<Missing>();
        }
        sensors_.clear();
        if (walk_) {
            WalkAll(engine::Engine::Get(), sensors_);
        } else {
            engine::Engine::Get().FindObjectsOfType(sensors_);
        }
        g_work += sensors_.size();
        for (int i = 0; i < kStartsPerFrame; ++i) StartCoroutine(Short());
        engine::SceneObject& owner = workers_[next_++ % workers_.size()].Get()->Owner();
        owner.SetActive(false);
        owner.SetActive(true);
    }

    std::vector<engine::Ref<Worker>> workers_;

private:
    template <class T>
    std::uint64_t Found() const {
        const engine::Engine& eng = engine::Engine::Get();
        return (walk_ ? WalkFirst<T>(eng) : eng.FindObjectOfType<T>()) != nullptr ? 1 : 0;
    }
    static engine::Routine Short() {
        co_await engine::NextFrame{};
        co_await engine::WaitFrames{2};
    }

    bool walk_;
    std::size_t next_ = 0;
    std::vector<Sensor*> sensors_;
};

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-busy-frame";
    return options;
}

/// Builds the world; the director comes last, as managers made late do.
Director& Populate(bool walk) {
    for (int i = 0; i < kTriggers; ++i) {
        const engine::Vec2 at{5.0f * static_cast<float>(i), 0.0f};
        engine::SceneObject& zone = engine::CreateObject("Zone " + std::to_string(i));
        zone.GetTransform().SetPosition(at);
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetSize({2.0f, 2.0f});
        box.SetTrigger(true);
        zone.AddComponent<Sensor>();
        engine::SceneObject& resident = engine::CreateObject("Resident " + std::to_string(i));
        resident.GetTransform().SetPosition(at);
        resident.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        resident.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
    }
    for (int i = 0; i < kFillers; ++i)
        engine::CreateObject("Filler " + std::to_string(i)).AddComponent<Filler>();
    std::vector<engine::Ref<Worker>> workers;
    for (int i = 0; i < kOwners; ++i) {
        workers.emplace_back(engine::CreateObject("Worker " + std::to_string(i)).AddComponent<Worker>());
    }
    Director& director = engine::CreateObject("Director").AddComponent<Director>(walk);
    director.workers_ = std::move(workers);
    return director;
}

struct Measured {
    double usPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
    double staysPerFrame = 0.0;
    std::size_t routines = 0;
    std::size_t objects = 0;
};
/// Index 0: lookups through the engine; 1: lookups walking every object (the baseline).
Measured g_frame[2];
double g_nsPerLookup[2] = {0.0, 0.0};

bool Walking(const benchmark::State& state) {
    return state.range(0) != 0;
}

void BM_BusyFrame(benchmark::State& state) {
    engine::Engine eng(BenchOptions());
    engine::PhysicsWorld::Get();
    Populate(Walking(state));
    for (int i = 0; i < kWarmUpFrames; ++i) eng.Frame(kDt);

    const std::uint64_t allocationsBefore = g_allocations;
    const std::uint64_t staysBefore = g_stays;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) eng.Frame(kDt);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const auto frames = static_cast<double>(state.iterations());

    Measured& m = g_frame[Walking(state) ? 1 : 0];
    m.usPerFrame = us / frames;
    m.allocationsPerFrame = static_cast<double>(g_allocations - allocationsBefore) / frames;
    m.staysPerFrame = static_cast<double>(g_stays - staysBefore) / frames;
    m.routines = eng.Routines().RunningCount();
    m.objects = eng.Objects().size();
    state.counters["us_per_frame"] = m.usPerFrame;
    state.counters["allocs_per_frame"] = m.allocationsPerFrame;
    state.counters["stays_per_frame"] = m.staysPerFrame;
    state.counters["routines"] = static_cast<double>(m.routines);
}
BENCHMARK(BM_BusyFrame)->ArgName("walk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// One lookup of the director, made last, in the same world.
void BM_Lookup(benchmark::State& state) {
    engine::Engine eng(BenchOptions());
    engine::PhysicsWorld::Get();
    Populate(false);
    eng.Frame(kDt);
    const bool walk = Walking(state);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Director* d = walk ? WalkFirst<Director>(eng) : eng.FindObjectOfType<Director>();
        benchmark::DoNotOptimize(d);
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    g_nsPerLookup[walk ? 1 : 0] = ns / static_cast<double>(state.iterations());
    state.counters["ns_per_lookup"] = g_nsPerLookup[walk ? 1 : 0];
}
BENCHMARK(BM_Lookup)->ArgName("walk")->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Measured& m = g_frame[0];
    const Measured& base = g_frame[1];
    std::printf("Busy frame: %zu objects, %zu live routines on %d owners, %d bodies resting in triggers,\n",
                m.objects, m.routines, kOwners, kTriggers);
    std::printf("%d type lookups, %d routine starts and one owner switched off and on per frame:\n", kLookups,
                kStartsPerFrame);
    std::printf("  %.1f us per frame\n", m.usPerFrame);
    std::printf("  %.1f us per frame with lookups walking every object (baseline)\n", base.usPerFrame);
    if (m.usPerFrame > 0.0) std::printf("  ratio baseline / engine: %.2f\n", base.usPerFrame / m.usPerFrame);
    std::printf("  %.1f ns per lookup of the last made component (baseline walk: %.1f ns)\n",
                g_nsPerLookup[0], g_nsPerLookup[1]);
    std::printf("  %.1f trigger stay notices per frame\n", m.staysPerFrame);
    std::printf("  %.3f allocations per steady frame (goal: 0)\n", m.allocationsPerFrame);
    return 0;
}
