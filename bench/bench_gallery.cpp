// The level gallery "Levels" headless on a 1280x720 screen with the software renderer:
//
// 1. From the load of the scene to the end of its first drawn frame (goal: at most 50 ms). The
//    process's first load also rasterises the sprites (every collection, as the renderer does at
//    its first drawn frame) and is printed apart; the figure is a later load, which finds them ready,
//    as a player coming back from a race does.
// 2. A swipe between packs: a finger pressed on the strip, dragged across a third of the screen and
//    released, back and forth, every frame drawn; heap allocations per frame of the swipes (goal:
//    none) and the frame's milliseconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "AllocationCounter.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "services/social/SocialTemplates.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLoads = 5;
/// Swipes measured, each over kSwipeFrames frames, after a warm-up of the same swipes.
constexpr int kSwipes = 12;
constexpr int kSwipeFrames = 8;
constexpr float kSwipeLength = 440.0f;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// An engine with the gallery's scenes and templates, a fresh data folder, and a screen that
/// draws every frame; a player at level 2-3 who has seen the hand tutorial.
struct GalleryWorld {
    std::unique_ptr<engine::Display> display = engine::Display::CreateHeadless(1280, 720);
    std::unique_ptr<engine::Engine> eng;

    GalleryWorld() {
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "bm-bench-gallery";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::EngineOptions o;
        o.dataDir = data;
        eng = std::make_unique<engine::Engine>(std::move(o));
        display->SetDrawOnDemand(false);
        engine::Display::SetCurrent(display.get());
        engine::Input::Reset();
        engine::PlayerPrefs::Open(data / "prefs.sqlite");
        RegisterSocialTemplates(eng->GetTemplates());
        EndlessLevelInfo::Register(eng->GetTemplates());
        RegisterGalleryScenes(eng->Scenes());
        engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
        Progress::shop().NeedForDB = false;
        Progress::Levels& levels = Progress::levels();
        for (int l = 1; l <= 9; ++l) levels.Pack(1).Level(l).isOpen = true;
        for (int l = 1; l <= 3; ++l) levels.Pack(2).Level(l).isOpen = true;
        levels.active_pack = 2;
        levels.active_level = 3;
        Audio::soundEnabled(false);
        Audio::musicEnabled(false);
    }
    ~GalleryWorld() {
        engine::PlayerPrefs::Close();
        eng.reset();
        engine::Input::Reset();
        engine::Display::SetCurrent(nullptr);
    }
    GalleryWorld(const GalleryWorld&) = delete;
    GalleryWorld& operator=(const GalleryWorld&) = delete;

    void Frame() {
        engine::Input::BeginFrame();
        eng->Frame(kFrame);
    }
    /// Loads the gallery and runs frames until its first drawn one has ended; the milliseconds.
    double Load() {
        const auto t0 = Clock::now();
        eng->Scenes().Load("Levels");
        Frame();  // the load lands at this frame's end
        Frame();  // the gallery's first frame, drawn
        return Ms(Clock::now() - t0);
    }
};

double g_firstLoad = 0.0;

void BM_GalleryLoad(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    GalleryWorld w;
    g_firstLoad = w.Load();
    double later = 0.0;
    int loads = 0;
    for (auto _ : state) {
        for (int i = 0; i < kLoads; ++i) {
            later += w.Load();
            ++loads;
        }
    }
    state.counters["first_load_ms"] = g_firstLoad;
    state.counters["load_ms"] = later / loads;
    state.counters["goal_ms"] = 50.0;
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_GalleryLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

/// One swipe from the middle of the sky over the strip, to the left or to the right.
void Swipe(GalleryWorld& w, bool left) {
    const engine::Vec2 from{640.0f, 150.0f};
    const float dx = left ? -kSwipeLength : kSwipeLength;
    engine::Input::FingerDown(0, from);
    w.Frame();
    for (int i = 1; i < kSwipeFrames - 1; ++i) {
        engine::Input::FingerMove(0,
                                  from + engine::Vec2{dx * static_cast<float>(i) / (kSwipeFrames - 2), 0.0f});
        w.Frame();
    }
    engine::Input::FingerUp(0, from + engine::Vec2{dx, 0.0f});
    w.Frame();
}

void BM_GallerySwipe(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    GalleryWorld w;
    w.Load();
    for (int i = 0; i < 60; ++i) w.Frame();
    // Every pack has been shown once, so what is measured is the swipes alone.
    for (int i = 0; i < 8; ++i) Swipe(w, i < 4);
    const LevelGalleryCanvasView* view = w.eng->FindObjectOfType<LevelGalleryCanvasView>();
    std::uint64_t allocs = 0;
    int frames = 0;
    int packsVisited = 0;
    double ms = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kSwipes; ++i) {
            const int before = view ? view->activePack : 0;
            const std::uint64_t a0 = g_allocations;
            const auto t0 = Clock::now();
            Swipe(w, (i / 3) % 2 == 0);
            ms += Ms(Clock::now() - t0);
            allocs += g_allocations - a0;
            frames += kSwipeFrames;
            if (view && view->activePack != before) ++packsVisited;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["frame_ms"] = ms / frames;
    state.counters["pack_changes"] = packsVisited;
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_GallerySwipe)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
