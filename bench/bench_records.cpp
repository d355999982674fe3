// The cost of the saved records: writing all ten as XML in one store transaction (what every scene
// load, pause and quit does; goal: under 1 ms), and loading all ten back from the store. The records
// are those of a player well into the game, so the texts have their late-game size.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

namespace fs = std::filesystem;

/// An engine with a data folder of its own, removed afterwards, and records filled as a late game
/// would have them: every pack and level looked up, a month of retention days, notifications.
class BenchGame {
public:
    BenchGame() : dir_(fs::temp_directory_path() / ("bm-bench-records-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        engine::EngineOptions o;
        o.dataDir = dir_;
        eng_ = std::make_unique<engine::Engine>(std::move(o));
        Progress::Levels& levels = Progress::levels();
        for (int p = 1; p <= 4; ++p) {
            for (int i = 1; i <= 9; ++i) levels.Pack(p).Level(i) = {true, true, true, "120|340|560|780"};
        }
        for (int d = 1; d <= 30; ++d) levels.retention.push_back({"2026.01." + std::to_string(d)});
        for (int n = 0; n < 8; ++n) Progress::notifications().Add(n, "gadjet" + std::to_string(n));
        Progress::Save();
    }
    ~BenchGame() {
        eng_.reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

private:
    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

/// Baseline: the XML texts of the ten records alone, without the store.
void BM_SerializeTenRecords(benchmark::State& state) {
    const BenchGame game;
    for (auto _ : state) benchmark::DoNotOptimize(Progress::RecordTexts());
}
BENCHMARK(BM_SerializeTenRecords)->Unit(benchmark::kMicrosecond);

void BM_WriteTenRecordsInOneTransaction(benchmark::State& state) {
    const BenchGame game;
    int coins = 0;
    for (auto _ : state) {
        Progress::shop().currency = ++coins;  // a changed text, as after a race
        Progress::Save();
    }
}
BENCHMARK(BM_WriteTenRecordsInOneTransaction)->Unit(benchmark::kMicrosecond);

void BM_LoadTenRecords(benchmark::State& state) {
    const BenchGame game;
    for (auto _ : state) Progress::LoadAllFields(Progress::instance());
}
BENCHMARK(BM_LoadTenRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
