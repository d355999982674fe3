// The level gallery's second view headless on a 1280x720 screen: its frame with the lamps of all
// 36 level icons swinging (goal: at most 0.3 ms of work a frame, not drawn, and no heap allocation
// per frame). A player at level 2-3 who has seen the tutorial; the car icon has landed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "meta/LevelGalleryModel.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/SecondGalleryRules.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "services/social/SocialTemplates.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
// Ten simulated seconds for each pass of the benchmark loop: 600 frames of 1/60 s, however long
// they really take.
constexpr int kFrames = 600;

void BM_SecondGalleryFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    std::unique_ptr<engine::Display> display = engine::Display::CreateHeadless(1280, 720);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bm-bench-gallery2";
    // The folder is emptied before the preferences open in it, so nothing saved by an earlier run
    // can change the state being measured.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::EngineOptions o;
    o.dataDir = data;
    auto eng = std::make_unique<engine::Engine>(std::move(o));
    display->SetDrawOnDemand(true);
    engine::Display::SetCurrent(display.get());
    engine::Input::Reset();
    engine::PlayerPrefs::Open(data / "prefs.sqlite");
    RegisterSocialTemplates(eng->GetTemplates());
    EndlessLevelInfo::Register(eng->GetTemplates());
    RegisterGalleryScenes(eng->Scenes());
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
    // Written, like the progress below, before the scene "Levels" is loaded, so the gallery comes
    // up with this state already in place.
    engine::PlayerPrefs::SetInt(second_gallery::kViewPreference, second_gallery::kPackView);
    Progress::Levels& levels = Progress::levels();
    for (int l = 1; l <= 9; ++l) levels.Pack(1).Level(l).isOpen = true;
    for (int l = 1; l <= 3; ++l) levels.Pack(2).Level(l).isOpen = true;
    levels.active_pack = 2;
    levels.active_level = 3;
    Audio::soundEnabled(false);
    Audio::musicEnabled(false);
    const auto frame = [&] {
        engine::Input::BeginFrame();
        eng->Frame(kFrame);
    };
    eng->Scenes().Load("Levels");
    // Three simulated seconds for the load and the opening of the gallery, kept out of the
    // figures.
    for (int i = 0; i < 180; ++i) frame();
    // Counts the icons really found, out of 4 packs of 9 levels. It stays 0 if the view is absent,
    // so a value below 36 means that frame_ms covers less than the full load.
    int swinging = 0;
    if (LevelGalleryView* view = eng->FindObjectOfType<LevelGalleryView>()) {
        for (int p = 1; p <= 4; ++p) {
            for (int l = 1; l <= 9; ++l) {
                if (LevelIconCheck* icon = view->Icon(p, l)) {
                    icon->StartSwing();
                    ++swinging;
                }
            }
        }
    }
    // One more simulated second, so that whatever starting the swings costs falls before the first
    // reading of the counter.
    for (int i = 0; i < 60; ++i) frame();
    std::uint64_t allocs = 0;
    double ms = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = g_allocations;
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) frame();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        allocs += g_allocations - a0;
        frames += kFrames;
    }
    state.counters["lamps_swinging"] = swinging;
    // An average over all passes: 3 iterations of 600 frames divide the summed time by 1800.
    state.counters["frame_ms"] = ms / frames;
    state.counters["goal_ms"] = 0.3;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    engine::PlayerPrefs::Close();
    eng.reset();
    engine::Input::Reset();
    // The display was handed over as a raw pointer, so it is withdrawn before the local owner
    // destroys it on return. The engine is already gone by then.
    engine::Display::SetCurrent(nullptr);
    engine::Debug::SetEcho(true);
}
// The time the library reports is for a whole pass: at 0.3 ms a frame it would show about 180 ms.
// The figure to hold against the goal is frame_ms.
BENCHMARK(BM_SecondGalleryFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
