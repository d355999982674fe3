// The cost of saving the game: ten records of XML text written in one batch (goal: well under 1 ms),
// against the baseline of one single-key write, and the same batch followed by a flush to the device.
// Every write changes the text, since the store skips pages whose content did not change.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/Prefs.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

constexpr const char* kRecordKeys[] = {
    "Progress+Shop+p_shop",
    "Progress+Levels+p_levels",
    "Progress+PackInfo+p_Info",
    "Progress+Review+p_review",
    "Progress+Settings+p_settings",
    "Progress+GameEnergy+p_energy",
    "Progress+Notifications+p_notifications",
    "Progress+Notification+p_notification",
    "Progress+Achievements+p_achievements",
    "Progress+AchievementsProgress+p_achievementProgress",
};

/// A record of about the size the shop record reaches late in a game (a few kilobytes of XML).
std::string RecordText(int version) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-16\"?><Shop>";
    for (int i = 0; i < 60; ++i) {
        xml +=
            "<car><id>" + std::to_string(i) + "</id><level>" + std::to_string(version % 6) + "</level></car>";
    }
    return xml + "</Shop>";
}

/// A store of its own in a fresh folder, removed afterwards.
class BenchStore {
public:
    BenchStore() : dir_(fs::temp_directory_path() / ("bm-bench-prefs-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        PlayerPrefs::Open(dir_ / "prefs.sqlite");
    }
    ~BenchStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

private:
    fs::path dir_;
};

void BM_SingleKeyWrite(benchmark::State& state) {
    const BenchStore store;
    int counter = 0;
    for (auto _ : state) PlayerPrefs::SetInt("gp_connect", ++counter);
}
BENCHMARK(BM_SingleKeyWrite)->Unit(benchmark::kMicrosecond);

void BM_TenRecordsInOneBatch(benchmark::State& state) {
    const BenchStore store;
    const std::string texts[2] = {RecordText(1), RecordText(2)};
    int version = 0;
    for (auto _ : state) {
        const std::string& text = texts[++version % 2];
        PlayerPrefs::Batch batch;
        for (const char* key : kRecordKeys) PlayerPrefs::SetString(key, text);
    }
    state.SetBytesProcessed(state.iterations() * 10 * static_cast<std::int64_t>(texts[0].size()));
}
BENCHMARK(BM_TenRecordsInOneBatch)->Unit(benchmark::kMicrosecond);

void BM_TenRecordsThenSave(benchmark::State& state) {
    const BenchStore store;
    const std::string texts[2] = {RecordText(1), RecordText(2)};
    int version = 0;
    for (auto _ : state) {
        {
            const std::string& text = texts[++version % 2];
            PlayerPrefs::Batch batch;
            for (const char* key : kRecordKeys) PlayerPrefs::SetString(key, text);
        }
        PlayerPrefs::Save();
    }
}
BENCHMARK(BM_TenRecordsThenSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
