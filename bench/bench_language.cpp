// Switching the language with the race HUD up (goal: at most 5 ms): the HUD scene "GUI" headless at
// 1280x720 with its pause window open, and every label holder refreshed after each change, as the
// menus' language button does it.
//
// 1. The switch alone: the package loads the next language (its table read once, then kept) and
//    every active holder writes its labels.
// 2. The switch and the frame that draws it (new glyphs rasterised, labels laid out again), against
//    a drawn frame without a switch in the same process.
// The first switch into each language, which reads its table, is timed apart and printed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Localization.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Display.hpp"
#include "race/hud/HudScene.hpp"
#include "services/cross/CrossPromoViews.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kDt = 1.0 / 60.0;
constexpr int kWarmUpFrames = 5;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// The HUD up with its pause window open; every language's table read or not, as asked.
struct Hud {
    std::unique_ptr<engine::Display> display = engine::Display::CreateHeadless(kWidth, kHeight);
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> codes;
    std::size_t next = 0;

    Hud() {
        engine::Display::SetCurrent(display.get());
        engine::Debug::SetEcho(false);
        engine::LanguageManager::Reset();
        engine::EngineOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-language";
        eng = std::make_unique<engine::Engine>(std::move(options));
        RegisterRaceHud(eng->Scenes());
        cross_views::RegisterTemplates(eng->GetTemplates());
        eng->Scenes().Load("GUI");
        for (int i = 0; i < kWarmUpFrames; ++i) eng->Frame(kDt);
        if (engine::SceneObject* pause = eng->Find("PauseWindow", true)) pause->SetActive(true);
        eng->Frame(kDt);
        for (const engine::SupportedLanguage& l :
             engine::LanguageManager::Instance().GetSupportedLanguages()) {
            codes.push_back(l.languageCode);
        }
    }
    ~Hud() {
        eng.reset();
        engine::LanguageManager::Reset();
        engine::Debug::SetEcho(true);
        engine::Display::SetCurrent(nullptr);
    }
    /// The next language, and every holder on screen refreshed; returns how many holders.
    int Switch() {
        next = (next + 1) % codes.size();
        engine::LanguageManager::Instance().ChangeLanguage(codes[next]);
        return LocalizationObjectReferences::RefreshAll();
    }
    void Frame() {
        display->Clear();
        eng->Frame(kDt);
        display->Present();
    }
};

double g_drawMs = 0.0;

void BM_FirstSwitchIntoEachLanguage(benchmark::State& state) {
    for (auto _ : state) {
        Hud hud;
        double worst = 0.0;
        for (std::size_t i = 1; i < hud.codes.size(); ++i) {
            const auto start = Clock::now();
            hud.Switch();
            worst = std::max(worst, Ms(Clock::now() - start));
        }
        state.counters["worst_first_switch_ms"] = worst;
    }
}
BENCHMARK(BM_FirstSwitchIntoEachLanguage)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SwitchLanguage(benchmark::State& state) {
    Hud hud;
    for (std::size_t i = 0; i < hud.codes.size(); ++i) hud.Switch();  // every table read
    int holders = 0;
    const auto start = Clock::now();
    for (auto _ : state) holders = hud.Switch();
    const double ms = Ms(Clock::now() - start) / static_cast<double>(state.iterations());
    state.counters["ms_per_switch"] = ms;
    state.counters["holders"] = holders;
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMillisecond);

void BM_DrawnFrame(benchmark::State& state) {
    Hud hud;
    hud.Frame();
    const auto start = Clock::now();
    for (auto _ : state) hud.Frame();
    g_drawMs = Ms(Clock::now() - start) / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = g_drawMs;
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond);

void BM_SwitchAndDrawnFrame(benchmark::State& state) {
    Hud hud;
    for (std::size_t i = 0; i < hud.codes.size(); ++i) {
        hud.Switch();
        hud.Frame();  // every language's glyphs rasterised once
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        hud.Switch();
        hud.Frame();
    }
    const double ms = Ms(Clock::now() - start) / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    if (g_drawMs > 0.0) {
        state.counters["over_a_drawn_frame_ms"] = ms - g_drawMs;
        state.counters["ratio"] = ms / g_drawMs;
    }
}
BENCHMARK(BM_SwitchAndDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
