// The cost of filling the race object pool: Pool::Init in a fresh race scene makes its 798 copies
// (effects, bombs and projectiles with bodies, sky trash, debris) in 73 folders, which the race
// entrance does while its loading bar runs. Prints milliseconds per fill (goal: under 50) beside
// the baseline of making the same 798 copies straight from their templates into one folder, with
// none of the pool's bookkeeping, and the ratio of the two.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace {

constexpr int kCopies = 798;

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-pool";
    return options;
}

/// A headless engine with the game's layers and the pool's templates, its sprites already read
/// (in a race the first drawn frame has read them long before the pool fills).
class Race {
public:
    Race() {
        GameLayers::Load();
        RegisterPoolTemplates(eng_.GetTemplates());
        eng_.Scenes().Register("Race", [] { engine::CreateObject("RaceRoot"); });
        engine::RenderPipeline::Get().Sprites().CollectionNames();
    }
    /// Loads the race scene afresh, so the pool of the last one is gone.
    void Reload() {
        eng_.Scenes().Load("Race");
        eng_.Frame(1.0 / 60.0);
    }
    engine::Engine& Get() { return eng_; }

private:
    engine::Engine eng_{BenchOptions()};
};

double g_poolMs = 0.0;
double g_baselineMs = 0.0;
int g_poolCopies = 0;

template <class F>
double TimeMs(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PoolInit(benchmark::State& state) {
    Race race;
    double total = 0.0;
    for (auto _ : state) {
        race.Reload();
        const double ms = TimeMs([] { Pool::Init(); });
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        int copies = 0;
        for (const engine::Transform* folder : Pool::instance().poolObject->GetTransform().Children()) {
            copies += folder->ChildCount();
        }
        g_poolCopies = copies;
    }
    g_poolMs = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoolInit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

/// The same templates, as many copies of each, made straight into one folder and switched off.
void BM_TemplatesBaseline(benchmark::State& state) {
    Race race;
    race.Reload();
    // Which templates and how many: the pool's own table, read from a pool filled once.
    Pool::Init();
    std::vector<std::pair<std::string, int>> groups;
    for (const PoolBase::PoolClass& c : Pool::instance().poolList) {
        groups.emplace_back(c.Name, static_cast<int>(c.Objects.size()));
    }
    double total = 0.0;
    for (auto _ : state) {
        race.Reload();
        engine::Templates& templates = race.Get().GetTemplates();
        const double ms = TimeMs([&] {
            engine::Transform& folder = engine::CreateObject("Copies").GetTransform();
            for (const auto& [name, copies] : groups) {
                for (int i = 0; i < copies; ++i) templates.Instantiate(name, &folder, true)->SetActive(false);
            }
        });
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    g_baselineMs = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TemplatesBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEcho(false);  // each fill logs its information line
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Filling the race object pool (%d copies, expected %d):\n", g_poolCopies, kCopies);
    std::printf("  %.2f ms per fill through Pool::Init (goal: under 50)\n", g_poolMs);
    std::printf("  %.2f ms for the same copies made straight from their templates (baseline)\n",
                g_baselineMs);
    if (g_baselineMs > 0.0) std::printf("  ratio pool / baseline: %.2f\n", g_poolMs / g_baselineMs);
    return 0;
}
