// The garage, headless on a phone-sized screen, as the game opens it over a scene: its entry point
// places the loading cover and the garage, waits for them in real time, initialises the model and
// opens the garage.
//
// 1. The first opening in a scene (goal: at most 100 ms of work), the entry point's two real-second
//    waits apart: the frames from the request to the first frame that shows the garage, that frame
//    drawn, less as many frames of the same scene without the garage (the baseline, measured in the
//    same process just before); the frames of the wait draw nothing, so what is left is placing the
//    templates, initialising the model, opening and the first picture. The figure is the first
//    opening in a fresh scene of a process that has drawn the garage's sprite collections before
//    (the race, the hud and the player's cars, which the result windows the garage opens over have
//    drawn); the very first opening of the process, which also rasterises those collections, is
//    printed beside it.
// 2. The save of a purchase (goal: at most 2 ms): the model written into the shop record and the
//    record into the store.
// 3. The garage's frame (goal: at most 1 ms of update and draw on the software renderer at
//    1280x720): the open garage standing on its upgrades page with the preview car drawn by its
//    own camera into the TV, every frame drawn; printed with the allocations per frame.
// 4. The garage buttons' glow (goal: no allocation): ShopEffect on three buttons deciding each
//    frame whether something is affordable, with the price table read once before.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "FrameFigures.hpp"
#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/DrawStats.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasPicture.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/GarageScene.hpp"
#include "garage/ShopEffect.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopView.hpp"
#include "garage/dev/GarageDevScenes.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
/// Frames the opening may take (its waits are two real seconds, 120 frames).
constexpr int kOpenFrames = 600;
/// Frames of the empty scene that make the baseline.
constexpr int kBaselineFrames = 240;

class BenchGarage {
public:
    BenchGarage()
        : dir_(fs::temp_directory_path() / ("bm-bench-garage-" + std::to_string(::getpid()))),
          display_(engine::Display::CreateHeadless(1280, 720)) {
        fs::remove_all(dir_);
        engine::Display::SetCurrent(display_.get());
        display_->SetDrawOnDemand(true);
        engine::Input::Reset();
        engine::EngineOptions o;
        o.dataDir = dir_;
        eng_ = std::make_unique<engine::Engine>(std::move(o));
        engine::Debug::SetEcho(false);
        GameLayers::Load();
        RegisterPoolTemplates(eng_->GetTemplates());
        RegisterPlayerCarTemplates(eng_->GetTemplates());
        RegisterGarage(eng_->Scenes());
        RegisterGarageDevScenes(eng_->Scenes());
        Progress::shop().currency = 100000;
    }
    ~BenchGarage() {
        eng_.reset();
        engine::PlayerPrefs::Close();
        engine::Display::SetCurrent(nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchGarage(const BenchGarage&) = delete;
    BenchGarage& operator=(const BenchGarage&) = delete;

    void Step() {
        engine::Input::BeginFrame();
        eng_->Frame(kFrame);
    }
    /// A fresh scene "Garage": no garage placed in it yet.
    void FreshScene() {
        eng_->Scenes().Load(TestGarageInitializer::kScene);
        Step();
        Step();
    }
    /// Seconds one frame of the fresh scene takes.
    double Baseline() {
        FreshScene();
        const auto t0 = Clock::now();
        for (int i = 0; i < kBaselineFrames; ++i) Step();
        return std::chrono::duration<double>(Clock::now() - t0).count() / kBaselineFrames;
    }
    /// Seconds of work of the first opening in a fresh scene, `idle` seconds a frame apart.
    double FirstOpening(double idle) {
        FreshScene();
        int frames = 0;
        const auto t0 = Clock::now();
        GUI_shop::instance().ShowShop({});
        while (!Open() && frames < kOpenFrames) {
            Step();
            ++frames;
        }
        // The first frame that shows it, drawn.
        display_->SetDrawOnDemand(false);
        Step();
        display_->SetDrawOnDemand(true);
        ++frames;
        const double total = std::chrono::duration<double>(Clock::now() - t0).count();
        if (!Open()) std::fprintf(stderr, "bench_garage: the garage did not open\n");
        return total - idle * frames;
    }
    ShopModel* Model() const {
        const GUI_shop* shop = GUI_shop::Find();
        return shop ? shop->Model.Get() : nullptr;
    }
    /// Frames until the open garage's rollers and panels stand still.
    bool Settle() {
        for (int i = 0; i < kOpenFrames; ++i) {
            const ShopModel* model = Model();
            const ShopView* view = model ? model->_shopView.Get() : nullptr;
            if (view && !view->Moving()) return true;
            Step();
        }
        return false;
    }
    /// Draws every frame from now on (or only those that ask).
    void DrawEveryFrame(bool on) { display_->SetDrawOnDemand(!on); }

private:
    bool Open() const {
        const GUI_shop* shop = GUI_shop::Find();
        const ShopModel* model = Model();
        return shop && !shop->initing && model && model->isShopOpen;
    }

    fs::path dir_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::Engine> eng_;
};

void BM_GarageFirstOpening(benchmark::State& state) {
    BenchGarage garage;
    const double idle = garage.Baseline();
    const double processFirst = garage.FirstOpening(idle);
    for (auto _ : state) state.SetIterationTime(garage.FirstOpening(idle));
    state.counters["process_first_ms"] = processFirst * 1e3;
    state.counters["baseline_frame_ms"] = idle * 1e3;
}
BENCHMARK(BM_GarageFirstOpening)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_PurchaseSave(benchmark::State& state) {
    BenchGarage garage;
    garage.FirstOpening(0.0);
    ShopModel* model = garage.Model();
    if (!model) {
        state.SkipWithError("the garage did not open");
        return;
    }
    for (auto _ : state) model->SaveProgress();
}
BENCHMARK(BM_PurchaseSave)->Unit(benchmark::kMicrosecond);

void BM_GarageFrame(benchmark::State& state) {
    BenchGarage garage;
    garage.FirstOpening(0.0);
    if (!garage.Model() || !garage.Settle()) {
        state.SkipWithError("the garage did not open");
        return;
    }
    garage.DrawEveryFrame(true);
    for (int i = 0; i < 30; ++i) garage.Step();  // the preview's skins and the glyphs settle
    if (const char* hide = std::getenv("BM_HIDE")) {
        for (const auto& o : engine::Engine::Get().Objects()) {
            if (o->Name() == hide) o->SetActive(false);
        }
    }
    const engine::Canvas* canvas = nullptr;
    if (const engine::SceneObject* o = engine::Engine::Get().Find("GarageCanvas", false)) {
        canvas = o->GetComponent<engine::Canvas>();
    }
    const auto rebuilds = [canvas] {
        const engine::CanvasPicture* p = canvas ? canvas->KeptPicture() : nullptr;
        return p ? p->Rebuilds() : 0;
    };
    const int rebuildsBefore = rebuilds();
    engine::DrawStats::Get().Reset();
    engine::DrawStats::SetCounting(true);
    const FrameFigures f = MeasureFrames(state, [&garage] { garage.Step(); });
    engine::DrawStats::SetCounting(false);
    garage.DrawEveryFrame(false);
    const engine::DrawStats& d = engine::DrawStats::Get();
    const double frames = static_cast<double>(state.iterations());
    // The window's kept picture: how many widgets it holds, and how often it was drawn anew.
    const engine::CanvasPicture* picture = canvas ? canvas->KeptPicture() : nullptr;
    state.counters["kept_widgets"] = picture ? picture->KeptItems() : 0;
    state.counters["picture_rebuilds"] = rebuilds() - rebuildsBefore;
    state.counters["ms_per_frame"] = f.usPerFrame / 1e3;
    state.counters["draws"] = static_cast<double>(d.draws) / frames;
    state.counters["screens"] = d.pixels / frames / (1280.0 * 720.0);
    state.counters["blended_screens"] = d.blendedPixels / frames / (1280.0 * 720.0);
}
BENCHMARK(BM_GarageFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_GarageUpdate(benchmark::State& state) {
    BenchGarage garage;
    garage.FirstOpening(0.0);
    if (!garage.Model() || !garage.Settle()) {
        state.SkipWithError("the garage did not open");
        return;
    }
    const FrameFigures f = MeasureFrames(state, [&garage] { garage.Step(); });
    state.counters["ms_per_frame"] = f.usPerFrame / 1e3;
}
BENCHMARK(BM_GarageUpdate)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_EmptyDrawnFrame(benchmark::State& state) {
    BenchGarage garage;
    garage.FreshScene();
    garage.DrawEveryFrame(true);
    const FrameFigures f = MeasureFrames(state, [&garage] { garage.Step(); });
    garage.DrawEveryFrame(false);
    state.counters["ms_per_frame"] = f.usPerFrame / 1e3;
}
BENCHMARK(BM_EmptyDrawnFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_ShopEffectThreeButtons(benchmark::State& state) {
    BenchGarage garage;
    garage.FreshScene();
    ShopEffect* effects[] = {&ShopEffect::For(GarageGlow(engine::CreateObject("btnShop"))),
                             &ShopEffect::For(GarageGlow(engine::CreateObject("finish_shop"))),
                             &ShopEffect::For(GarageGlow(engine::CreateObject("btn_garage")))};
    for (ShopEffect* fx : effects) fx->SetButton();  // the price table is read here, once
    std::uint64_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        // The rubies cross the cheapest price now and then, so the glows go on and off.
        Progress::shop().currency = (++frame / 60) % 2 == 0 ? 0 : 100000;
        const std::uint64_t before = g_allocations;
        for (ShopEffect* fx : effects) fx->SetButton();
        allocations += g_allocations - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShopEffectThreeButtons)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
