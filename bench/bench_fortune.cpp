// The fortune wheel over the race HUD's finish window, headless on a 1280 x 720 screen.
//
// 1. From a tap on the finish window's wheel button to the first drawn frame of the wheel window
//    (goal: at most 100 ms of work): with the window loaded in advance, as a race build does, and
//    cold, loaded through the loading overlay on the tap.
// 2. A wheel frame (goal: at most 0.5 ms of update, no heap allocation): spinning at constant speed
//    with its lamps chasing and its arrow ticking; and showing a win with its confetti, lamp flash,
//    flying amount and ruby count-up. Frames are not drawn.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "FrameFigures.hpp"
#include "core/Game.hpp"
#include "core/Loading.hpp"
#include "core/Progress.hpp"
#include "core/RunTally.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneModel.hpp"
#include "meta/fortune/FortuneScenes.hpp"
#include "meta/fortune/FortuneSector.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/cross/CrossPromoViews.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

/// The HUD scene with its finish window shown, the wheel's template and doors in place.
struct WheelWorld {
    std::unique_ptr<engine::Display> display = engine::Display::CreateHeadless(1280, 720);
    std::unique_ptr<engine::Engine> eng;

    explicit WheelWorld(bool draw) {
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "bm-bench-fortune";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::EngineOptions o;
        o.dataDir = data;
        eng = std::make_unique<engine::Engine>(std::move(o));
        display->SetDrawOnDemand(!draw);
        engine::Display::SetCurrent(display.get());
        engine::Input::Reset();
        engine::PlayerPrefs::Open(data / "prefs.sqlite");
        Loading::RegisterTemplates(eng->GetTemplates());
        cross_views::RegisterTemplates(eng->GetTemplates());
        RegisterRaceHud(eng->Scenes());
        RegisterFortune(eng->Scenes());
        Audio::soundEnabled(false);
        Audio::musicEnabled(false);
        Progress::levels().tickets = 1000;
        Progress::shop().currency = 1000;
        eng->Scenes().Load("GUI");
        Frames(2);
        GuiContainer* gui = GuiContainer::Find();
        GUIFinishWindow& finish = *gui->windows_finish;
        finish.Init({}, {}, [] { RaceWheelHooks::ShowWheel(Progress::levels().tickets, {}); }, {}, {});
        RunTally run;
        run.Rubins = 40;
        run.RubinsAI = 20;
        run.RubinsBonus = 300;
        finish.Show(1, run, false);
        Game::OnStateChange(Game::gameState::Finish);
        Frames(240);  // its entry and count-up
    }
    ~WheelWorld() {
        engine::PlayerPrefs::Close();
        eng.reset();
        engine::Input::Reset();
        engine::Display::SetCurrent(nullptr);
    }
    WheelWorld(const WheelWorld&) = delete;
    WheelWorld& operator=(const WheelWorld&) = delete;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            eng->Frame(kFrame);
        }
    }
    static FortuneModel* Model() { return Fortune::pInstance.Get(); }
    /// Frames until the window stands still (at most `limit`).
    void Settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            const FortuneModel* m = Model();
            if (m && !m->isMoving && !m->animating && m->fortune && !m->fortune->forME) return;
            Frames();
        }
    }
};

/// Milliseconds from the wheel button's tap to the first frame that drew the open window.
double OpenMs(WheelWorld& w) {
    GUIFinishWindow& finish = *GuiContainer::Find()->windows_finish;
    const auto t0 = Clock::now();
    finish.OnAchivements();
    int frames = 0;
    do {
        w.Frames();
    } while (!Fortune::IsOpen() && ++frames < 60);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_OpenFromFinishWindow(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    double preloaded = 0.0;
    double cold = 0.0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            WheelWorld w(true);
            Fortune::InitNoShow();  // as the level builder does when a race is built
            w.Frames(150);
            state.ResumeTiming();
            preloaded += OpenMs(w);
            state.PauseTiming();
        }
        {
            WheelWorld w(true);
            state.ResumeTiming();
            cold += OpenMs(w);
            state.PauseTiming();
        }
        ++n;
        state.ResumeTiming();
    }
    state.counters["preloaded_open_ms"] = preloaded / n;
    state.counters["cold_open_ms"] = cold / n;
    std::printf("wheel open from the finish window: %.2f ms loaded in advance, %.2f ms cold (goal 100)\n",
                preloaded / n, cold / n);
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_OpenFromFinishWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

/// An open wheel, its first ruby sector, ready.
struct OpenWheel {
    WheelWorld w{false};
    int rubySector = 0;

    OpenWheel() {
        Fortune::InitNoShow();
        w.Frames(150);
        GuiContainer::Find()->windows_finish->OnAchivements();
        w.Frames(5);
        w.Settle();
        Fortune& wheel = *WheelWorld::Model()->fortune;
        for (std::size_t i = 0; i < wheel.sectors.size(); ++i) {
            if (wheel.sectors[i]->sectorType == FortuneSector::SectorType::rubins) {
                rubySector = static_cast<int>(i);
                break;
            }
        }
    }
};

void BM_SpinningFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    OpenWheel o;
    WheelWorld::Model()->DoSpin();
    o.w.Frames(120);  // well into the constant phase, the chase's pools warm
    const FrameFigures f = MeasureFrames(state, [&] { o.w.Frames(); });
    std::printf("spinning wheel frame: %.1f us, %.2f allocations (goals 500 us, 0)\n", f.usPerFrame,
                f.allocationsPerFrame);
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_SpinningFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

/// Starts the win's animations for the sector, without its grant and save: the frames after a win.
void ShowWin(FortuneModel& m, int sector) {
    m.animating = true;
    m.fortune->SpinEnd(sector);
    m.StartCoroutine(m.AnimateWinSprite(sector), "WinSprite");
}

void BM_WinFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    OpenWheel o;
    FortuneModel& m = *WheelWorld::Model();
    // One win played through first, so that what a win makes once (labels' layouts) is made.
    ShowWin(m, o.rubySector);
    o.w.Settle();
    ShowWin(m, o.rubySector);
    const FrameFigures f = MeasureFrames(state, [&] {
        if (!m.animating) ShowWin(m, o.rubySector);
        o.w.Frames();
    });
    std::printf("wheel win frame: %.1f us, %.2f allocations (goals 500 us, 0)\n", f.usPerFrame,
                f.allocationsPerFrame);
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_WinFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
