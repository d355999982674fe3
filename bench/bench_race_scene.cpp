// The race scene "Race" on level 1-9, headless on a phone-sized screen, as the game runs it: the
// entrance, the HUD, the race controller, the level's streaming, the pools and the enemy cars.
//
// 1. From Game.LoadLevel("Race") to the first frame of the countdown (goal: under 300 ms of work),
//    split at the entrance's milestones: the level built, the pools filled, the HUD up, the
//    controller set up, the countdown begun (Go on the booster offer at once). The loading bar's timed steps
//    are game time; the frames are stepped as fast as they run, so what is measured is the work of those
//    frames. The first load of the process is the figure; the later loads, which find the one-time
//    work done, are printed beside it.
// 2. A race frame with ten enemy cars driving (goal: update plus physics under 0.5 ms), split into
//    physics and the rest, with its heap allocations. The car races as a player would (tilted
//    level, the turbo held on the flat) and takes no harm; a little way in it stops, and the
//    level's ten enemies are brought in around it at once (along the level the car meets them one
//    or two at a time, and leaves them behind), with health enough that nothing takes one out.
//    Every measured frame has all ten driving.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "RaceBenchWorld.hpp"
#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/EntranceScript.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUIStartCouner.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "race/level/AIActivator.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/LevelTemplates.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/PoolTemplates.hpp"
#include "vehicles/weapons/SuperBonusTemplates.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPack = 1;
constexpr int kLevel = 9;
constexpr int kEnemies = 10;
/// Frames the entrance gets to reach the countdown, and the race to bring ten cars.
constexpr int kMaxEntranceFrames = 60 * 10;
constexpr int kMaxRaceFrames = 60 * 180;
constexpr int kMeasuredFrames = 300;
/// The car stops this far short of the finish.
constexpr float kStopShort = 40.0f;
/// Once the car is this far into the level it stops, and when the camera has settled the enemies
/// are mustered around it: the nearest this far away, then one every kSpacing on each side, set
/// down kMusterLift above the ground found by a ray from high above.
constexpr float kMusterAt = 120.0f;
constexpr int kSettleFrames = 60;
constexpr float kFirstBehind = 8.0f;
constexpr float kSpacing = 6.0f;
constexpr float kMusterLift = 2.5f;
constexpr float kMusterRayFrom = 500.0f;
/// Enough health that nothing takes an enemy out of the measured frames.
constexpr float kEnemyHealth = 1e9f;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

float SignedAngle(float degrees) {
    const float a = std::fmod(degrees + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

/// An engine with every race template and the race scenes, a fresh data folder and a screen.
struct RaceWorld {
    std::unique_ptr<engine::Display> display = engine::Display::CreateHeadless(1280, 720);
    std::unique_ptr<engine::Engine> eng;

    RaceWorld() {
        const std::filesystem::path data = race_bench::FreshDataDir("bm-bench-race-scene");
        engine::EngineOptions o;
        o.dataDir = data;
        eng = std::make_unique<engine::Engine>(std::move(o));
        // Frames are not drawn: update and physics are measured.
        display->SetDrawOnDemand(true);
        engine::Display::SetCurrent(display.get());
        race_bench::SetUpRace(*eng, data, kPack, kLevel);
    }
    ~RaceWorld() { race_bench::TearDownRace(eng); }
    RaceWorld(const RaceWorld&) = delete;
    RaceWorld& operator=(const RaceWorld&) = delete;

    void Frame() {
        engine::Input::BeginFrame();
        eng->Frame(kFrame);
    }
};

/// The milestones of the entrance, in the order they come.
enum Milestone { kScene, kBuilt, kPools, kHud, kSetUp, kCountdown, kMilestones };
constexpr const char* kMilestoneNames[kMilestones] = {"scene", "level",  "pools",
                                                      "HUD",   "set-up", "countdown"};

Milestone Reached() {
    const RaceLogic* logic = RaceLogic::Find();
    const GuiContainer* gui = logic ? logic->gui.Get() : nullptr;
    const GUIStartCouner* counter = gui ? gui->interface_StartCouner.Get() : nullptr;
    if (counter && counter->counting.IsRunning()) return kCountdown;
    if (logic && logic->car && gui) return kSetUp;
    if (GuiContainer::Find()) return kHud;
    const engine::SceneObject* pool = engine::Engine::Get().Find(Pool::kObjectName, true);
    const Pool* pooled = pool ? pool->GetComponent<Pool>() : nullptr;
    if (pooled && pooled->init) return kPools;
    const LevelBuilder* b = LevelBuilder::Find();
    if (b && b->groundActivator) return kBuilt;
    return kScene;
}

struct EntranceResult {
    double total = 0.0;
    double parts[kMilestones] = {};
    int frames = 0;
    LevelBuilder::BuildTimes build;
};
EntranceResult g_entrance;

/// Loads the race and steps to the countdown's first frame; false when it never came.
bool Enter(RaceWorld& w, EntranceResult& r) {
    Milestone at = kScene;
    const auto t0 = Clock::now();
    auto last = t0;
    Game::LoadLevel(EntranceScript::kScene);
    for (r.frames = 0; at != kCountdown && r.frames < kMaxEntranceFrames; ++r.frames) {
        w.Frame();
        const Milestone now = Reached();
        // The booster offer of a level past 1-1: Go as soon as the controller opened it.
        if (now == kSetUp) {
            if (GUIBoosters* offer = RaceLogic::Find()->gui->interface_Boosters.Get()) offer->forGoButton();
        }
        if (now != at) {
            const auto t = Clock::now();
            r.parts[now] = Ms(t - last);
            last = t;
            at = now;
        }
    }
    r.total = Ms(Clock::now() - t0);
    if (const LevelBuilder* b = LevelBuilder::Find()) r.build = b->lastBuild;
    return at == kCountdown;
}

/// The first load of the process pays for what later loads find ready (tables read once, sprites
/// parsed, fonts opened): it is the figure a player waits through, so it is kept apart.
EntranceResult g_later;
int g_laterLoads = 0;
bool g_firstLoadDone = false;

void BM_RaceEntrance(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    for (auto _ : state) {
        RaceWorld w;
        EntranceResult r;
        if (!Enter(w, r)) {
            state.SkipWithError("the countdown never began");
            break;
        }
        if (!g_firstLoadDone) {
            g_firstLoadDone = true;
            g_entrance = r;
            continue;
        }
        g_later.total += r.total;
        for (int m = 0; m < kMilestones; ++m) g_later.parts[m] += r.parts[m];
        g_later.frames = r.frames;
        ++g_laterLoads;
    }
    state.counters["first_entrance_ms"] = g_entrance.total;
    if (g_laterLoads > 0) state.counters["later_entrance_ms"] = g_later.total / g_laterLoads;
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_RaceEntrance)->Unit(benchmark::kMillisecond)->Iterations(3);

struct FrameResult {
    double frameUs = 0.0;
    double physicsUs = 0.0;
    double allocs = 0.0;
    int fewestDriving = 0;
    int mostBefore = 0;
    int framesToTen = 0;
    bool stillRacing = false;
};
FrameResult g_frame;

/// Tilts the car level and holds the turbo on the flat, as a player would.
void Drive(Car2DController& car) {
    const float tilt = SignedAngle(car.GetTransform().Rotation());
    car.rotationUse = tilt > 10.0f ? 1.0f : tilt < -10.0f ? -1.0f : 0.0f;
    car.turboUse = std::fabs(tilt) < 15.0f;
}

void Halt(Car2DController& car) {
    car.turboUse = false;
    car.rotationUse = 0.0f;
    car.Enabled(false);
    car.EngineModule().Move(0.0f);
    car.EngineModule().Break(true);
}

/// Moves every enemy entry the race has not brought in yet onto the road around the car, behind
/// and ahead of it in turn, a car's length apart, so the activator brings all ten in together and
/// they go for the car as one pack (laid out along the level, the car meets one or two at a time).
void Muster(AIActivator& ai, float carX) {
    const engine::QueryFilter ground(engine::Layers::Bit(GameLayers::Ground()));
    int i = 0;
    const auto place = [&](AIActivator::Entry& e) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = carX + side * (kFirstBehind + kSpacing * static_cast<float>(i / 2));
        ++i;
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast({x, kMusterRayFrom}, {0.0f, -1.0f},
                                                                    engine::Physics2D::kInfinity, ground);
        e.position = {x, (hit ? hit.point.y : 0.0f) + kMusterLift, 0.0f};
        e.isAhead = false;
    };
    for (const auto& e : ai.needToActivateList) place(*e);
    // The top of the stack is released first: it takes the place nearest the car.
    for (auto it = ai.rStack.rbegin(); it != ai.rStack.rend(); ++it) place(**it);
}

/// The car's weapons and the bombers' own blasts would take the pack apart: the enemies in play
/// get enough health for the run and do not blow themselves up.
void KeepInPlay(AIActivator& ai) {
    for (const AIObject* car : ai.activeList) {
        Car2DAIController* c = car->aiController.Get();
        if (!c || c->HealthModule()._Barrel().MaxValue >= kEnemyHealth) continue;
        c->HealthModule().UpdateModuleValue(kEnemyHealth);
        c->Explosive = 0.0f;
    }
}

void BM_RaceFrame(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    RaceWorld w;
    EntranceResult entrance;
    RaceLogic* logic = nullptr;
    if (Enter(w, entrance)) {
        for (int i = 0; i < kMaxEntranceFrames && !(logic = RaceLogic::Find(), logic && logic->isStarted());
             ++i)
            w.Frame();
    }
    LevelBuilder* builder = LevelBuilder::Find();
    AIActivator* ai = builder ? builder->aiActivator.Get() : nullptr;
    Car2DController* car = logic ? logic->car.Get() : nullptr;
    if (!logic || !logic->isStarted() || !ai || !car || !logic->race || !logic->race->finish) {
        state.SkipWithError("the race never started");
        return;
    }
    // No harm, no bite: the run lasts however the enemies push.
    logic->SetCarAnDeath();
    if (EatSensor* jaw = car->Owner().GetComponentInChildren<EatSensor>(true)) jaw->SetEnabled(false);
    const float stopAt = logic->race->finish->GetTransform().Position().x - kStopShort;
    FrameResult r;
    bool halted = false;
    int haltedAt = 0;
    bool mustered = false;
    for (; ai->Driving() < kEnemies && r.framesToTen < kMaxRaceFrames; ++r.framesToTen) {
        const float x = car->GetTransform().Position().x;
        if (!halted && (x > kMusterAt || x > stopAt)) {
            Halt(*car);
            halted = true;
            haltedAt = r.framesToTen;
        }
        if (halted && !mustered && r.framesToTen - haltedAt == kSettleFrames) {
            Muster(*ai, x);
            mustered = true;
        }
        if (!halted) Drive(*car);
        w.Frame();
        if (mustered) KeepInPlay(*ai);
        r.mostBefore = std::max(r.mostBefore, ai->Driving());
    }
    double physics = 0.0;
    const auto step = w.eng->physicsStep;
    w.eng->physicsStep = [&](float dt) {
        const auto t0 = Clock::now();
        step(dt);
        physics += Ms(Clock::now() - t0);
    };
    r.fewestDriving = kEnemies;
    double total = 0.0;
    std::uint64_t allocs = 0;
    int measured = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i) {
            if (!halted) Drive(*car);
            const std::uint64_t a0 = g_allocations;
            const auto t0 = Clock::now();
            w.Frame();
            total += Ms(Clock::now() - t0);
            allocs += g_allocations - a0;
            r.fewestDriving = std::min(r.fewestDriving, ai->Driving());
            ++measured;
        }
    }
    w.eng->physicsStep = step;
    r.stillRacing = Game::p_currentState == Game::gameState::Race;
    r.frameUs = 1000.0 * total / measured;
    r.physicsUs = 1000.0 * physics / measured;
    r.allocs = static_cast<double>(allocs) / measured;
    state.counters["frame_us"] = r.frameUs;
    state.counters["physics_us"] = r.physicsUs;
    state.counters["allocs"] = r.allocs;
    g_frame = r;
    engine::Debug::SetEcho(true);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const EntranceResult& e = g_entrance;
    std::printf(
        "race scene %d-%d from LoadLevel to the countdown's first frame, the process's first load: %.1f ms "
        "(goal 300) in %d frames =",
        kPack, kLevel, e.total, e.frames);
    for (int m = kBuilt; m < kMilestones; ++m) std::printf(" %s %.1f", kMilestoneNames[m], e.parts[m]);
    std::printf(" (the first frames' scene %.1f); level build: %s\n", e.parts[kScene],
                e.build.Text().c_str());
    if (g_laterLoads > 0) {
        const double n = g_laterLoads;
        std::printf("  the same load again in the same process, mean of %d: %.1f ms =", g_laterLoads,
                    g_later.total / n);
        for (int m = kBuilt; m < kMilestones; ++m)
            std::printf(" %s %.1f", kMilestoneNames[m], g_later.parts[m] / n);
        std::printf("\n");
    }
    const FrameResult& f = g_frame;
    std::printf(
        "race frame on %d-%d with the HUD and up to %d enemies driving (%d at most on the way in %d frames, "
        "at least %d through the measured frames, %s): %.1f us (goal 500) = physics %.1f us + update %.1f "
        "us; "
        "%.2f allocations per frame\n",
        kPack, kLevel, kEnemies, f.mostBefore, f.framesToTen, f.fewestDriving,
        f.stillRacing ? "still racing" : "race over", f.frameUs, f.physicsUs, f.frameUs - f.physicsUs,
        f.allocs);
    return 0;
}
