// The main menu's two hand-overs, headless at 1280x720 with every frame drawn (goal: at most 50 ms
// each):
// 1. From the splash's hand-over (its load of "Menu") to the end of the menu's first drawn frame.
// 2. From a press of Play (a new player's, so the comics come) to the end of the comics' first
//    drawn frame.
// The process's first menu and first comics, which rasterise their sprites and glyphs, are timed
// apart and printed as the counter first_ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Progress.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/platform/Display.hpp"
#include "meta/menu/MenuLogic.hpp"
#include "meta/scenes/MetaScenes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDt = 1.0 / 60.0;
/// The screen standing before the menu, as the splash does: a canvas with a caption, so the font and
/// the canvas are up when the menu comes.
constexpr const char* kBefore = "Preloader";

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Game {
    std::unique_ptr<engine::Display> display = engine::Display::CreateHeadless(1280, 720);
    std::unique_ptr<engine::Engine> eng;

    Game() {
        engine::Display::SetCurrent(display.get());
        engine::Debug::SetEcho(false);
        engine::EngineOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-menu";
        std::filesystem::remove_all(options.dataDir);
        eng = std::make_unique<engine::Engine>(std::move(options));
        RegisterCoreScenes(eng->Scenes());
        RegisterMetaScenes(eng->Scenes());
        eng->Scenes().Load(kBefore);
        Frame();
        Frame();
    }
    ~Game() {
        eng.reset();
        engine::Debug::SetEcho(true);
        engine::Display::SetCurrent(nullptr);
    }
    void Frame() {
        display->Clear();
        eng->Frame(kDt);
        display->Present();
    }
    /// Frames until `scene` is the active one and one frame of it was drawn; returns the frames.
    int FramesUntilDrawn(const std::string& scene) {
        int frames = 0;
        while (eng->Scenes().ActiveName() != scene && frames < 10) {
            Frame();
            ++frames;
        }
        Frame();
        return frames + 1;
    }
    /// The menu's hand-over: a load of "Menu" and the frames to its first drawing.
    double MenuHandOver() {
        const auto start = Clock::now();
        eng->Scenes().Load("Menu");
        FramesUntilDrawn("Menu");
        return Ms(Clock::now() - start);
    }
    /// A new player's press of Play in the menu and the frames to the comics' first drawing.
    double PlayToComics() {
        Progress::settings().showComics = true;
        MenuViewCanvas* view = eng->FindObjectOfType<MenuViewCanvas>();
        const auto start = Clock::now();
        if (view) view->OnButtonPlayClick();
        FramesUntilDrawn("Comics");
        return Ms(Clock::now() - start);
    }
};

void BM_SplashToMenuFirstFrame(benchmark::State& state) {
    Game game;
    state.counters["first_ms"] = game.MenuHandOver();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        game.eng->Scenes().Load(kBefore);
        game.FramesUntilDrawn(kBefore);
        state.ResumeTiming();
        total += game.MenuHandOver();
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SplashToMenuFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PlayToComicsFirstFrame(benchmark::State& state) {
    Game game;
    game.MenuHandOver();
    state.counters["first_ms"] = game.PlayToComics();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        game.MenuHandOver();
        state.ResumeTiming();
        total += game.PlayToComics();
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayToComicsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
