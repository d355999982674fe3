// The drawn frame of a race as the game draws it: the race scene on level 1-1 (or --level P-L) with
// its HUD, the car driving itself level and the enemies coming, drawn uncapped into a 1280x720
// window, or with --headless (or when no display opens) on the software renderer. After the
// countdown and a few seconds of racing it measures 600 drawn frames and prints, per frame: the CPU
// time of every thread of the process (the GL driver's drawing threads too) and the wall-clock time,
// the pixels the draw calls cover (in screens: 1.00 is one full screen; and the blended share), the
// draw calls and the clears; then the atlas memory and the process's peak memory.
//
// With no GPU to draw on the game draws a window with SDL's software renderer; the figures of the
// issue were measured under Xvfb on Mesa's software GL, threaded and on one thread, which
// SDL_RENDER_DRIVER=opengl still picks:
//   SDL_RENDER_VSYNC=0 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_drawn_frame
//   SDL_RENDER_DRIVER=opengl SDL_RENDER_VSYNC=0 [LP_NUM_THREADS=0] xvfb-run -a -s "-screen 0 1280x720x24"
//     build/bench/bench_drawn_frame

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <cstddef>

#include "AllocationCounter.hpp"
#include "RaceBenchWorld.hpp"
#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/DrawStats.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/Sprites.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/EntranceScript.hpp"
#include "race/RaceLogic.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "race/level/LevelTemplates.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/PoolTemplates.hpp"
#include "vehicles/weapons/SuperBonusTemplates.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxEntranceFrames = 60 * 20;
/// Frames raced before measuring: the camera has zoomed and the first enemies are out.
constexpr int kWarmUpFrames = 60 * 6;
constexpr int kMeasuredFrames = 600;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return s(u.ru_utime) + s(u.ru_stime);
}

float SignedAngle(float degrees) {
    const float a = std::fmod(degrees + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

/// Keeps the car level and the turbo on while it is, as a player would.
void Drive(Car2DController& car) {
    const float tilt = SignedAngle(car.GetTransform().Rotation());
    car.rotationUse = tilt > 10.0f ? 1.0f : tilt < -10.0f ? -1.0f : 0.0f;
    car.turboUse = std::fabs(tilt) < 15.0f;
}

/// An engine with the race's templates and scenes, a fresh data folder and a screen that draws.
struct RaceWorld {
    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::Engine> eng;

    RaceWorld(bool headless, int pack, int level) {
        if (!headless && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0)
            display = engine::Display::CreateWindowed(kWidth, kHeight, "bench_drawn_frame");
        if (!display) display = engine::Display::CreateHeadless(kWidth, kHeight);
        const std::filesystem::path data = race_bench::FreshDataDir("bm-bench-drawn-frame");
        engine::EngineOptions o;
        o.dataDir = data;
        eng = std::make_unique<engine::Engine>(std::move(o));
        engine::Display::SetCurrent(display.get());
        race_bench::SetUpRace(*eng, data, pack, level);
    }
    ~RaceWorld() {
        race_bench::TearDownRace(eng);
        display.reset();
    }
    RaceWorld(const RaceWorld&) = delete;
    RaceWorld& operator=(const RaceWorld&) = delete;

    /// One frame as the app runs it: events, input, the frame with its drawing, the picture shown.
    void Frame() {
        SDL_PumpEvents();
        engine::Input::BeginFrame();
        display->BeginFrame();
        eng->Frame(kFrame);
        display->Present();
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int pack = 1;
    int level = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%d-%d", &pack, &level) == 2 && pack >= 1 && pack <= 4 &&
                   level >= 1 && level <= 9) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: bench_drawn_frame [--headless] [--level P-L]\n");
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    engine::Debug::SetEcho(false);
    int rc = 0;
    {
        RaceWorld w(headless, pack, level);
        const char* threads = std::getenv("LP_NUM_THREADS");
        const bool window = !w.display->Headless();
        Game::LoadLevel(EntranceScript::kScene);
        RaceLogic* logic = nullptr;
        int frames = 0;
        bool offered = false;
        for (; frames < kMaxEntranceFrames && !(logic = RaceLogic::Find(), logic && logic->isStarted());
             ++frames) {
            w.Frame();
            // The booster offer of a level past 1-1: Go as soon as the controller is set up.
            if (RaceLogic* l = RaceLogic::Find(); !offered && l && l->car && l->gui) {
                if (GUIBoosters* offer = l->gui->interface_Boosters.Get()) offer->forGoButton();
                offered = true;
            }
        }
        Car2DController* car = logic ? logic->car.Get() : nullptr;
        if (!car) {
            std::fprintf(stderr, "bench_drawn_frame: the race never started\n");
            rc = 1;
        } else {
            logic->SetCarAnDeath();  // no harm: the run lasts
            for (int i = 0; i < kWarmUpFrames; ++i) {
                Drive(*car);
                w.Frame();
            }
            engine::DrawStats::Get().Reset();
            engine::DrawStats::SetCounting(true);
            const std::uint64_t a0 = g_allocations;
            const double cpu0 = CpuSeconds();
            const auto t0 = Clock::now();
            for (int i = 0; i < kMeasuredFrames; ++i) {
                Drive(*car);
                w.Frame();
            }
            // The last frames' drawing is done before the clocks stop.
            SDL_RenderFlush(w.display->Renderer());
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            const double cpu = CpuSeconds() - cpu0;
            const double allocs = static_cast<double>(g_allocations - a0) / kMeasuredFrames;
            engine::DrawStats::SetCounting(false);
            const engine::DrawStats& s = engine::DrawStats::Get();
            const double screen = static_cast<double>(kWidth) * kHeight;
            const double n = kMeasuredFrames;
            const engine::SpriteLibrary& lib = engine::RenderPipeline::Get().Sprites();
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            SDL_RendererInfo info{};
            const bool named = SDL_GetRendererInfo(w.display->Renderer(), &info) == 0 && info.name;
            std::printf(
                "drawn race frame %d-%d at %dx%d, %s on SDL's %s renderer (LP_NUM_THREADS %s), %d frames "
                "after %d to the start "
                "and %d "
                "raced:\n"
                "  CPU %.2f ms per frame (all threads), wall %.2f ms per frame\n"
                "  pixels covered %.2f screens per frame (%.0f px; %.0f %% blended), %.1f draw calls, %.1f "
                "clears\n"
                "  %.2f allocations per frame; sprite atlases %d pages, %.1f MiB; %lld pictures made; "
                "peak memory %.1f MiB\n",
                pack, level, kWidth, kHeight, window ? "windowed" : "headless", named ? info.name : "unknown",
                threads ? threads : "unset", kMeasuredFrames, frames, kWarmUpFrames, 1000.0 * cpu / n,
                1000.0 * wall / n, s.pixels / n / screen, s.pixels / n,
                s.pixels > 0.0 ? 100.0 * s.blendedPixels / s.pixels : 0.0, static_cast<double>(s.draws) / n,
                static_cast<double>(s.clears) / n, allocs, lib.AtlasCount(),
                static_cast<double>(lib.AtlasBytes()) / (1024.0 * 1024.0),
                static_cast<long long>(lib.RasterCount()), static_cast<double>(u.ru_maxrss) / 1024.0);
        }
    }
    SDL_Quit();
    return rc;
}
