// The race mode of the test driver: a story level started from its cell in the level gallery and
// played through the game's scene "Race", where the race itself decides the finish, the game over
// and the one revive per run.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/EntranceScript.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/LevelScenes.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "services/social/SocialTemplates.hpp"
#include "tools/racedriver/RaceDriver.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/PoolTemplates.hpp"
#include "vehicles/weapons/SuperBonusTemplates.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

namespace racedriver {
namespace {

using State = Game::gameState;

constexpr double kFrame = 1.0 / 60.0;
/// A phone-shaped screen for the HUD's layout and its taps.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
/// Frames the gallery may take to open and its start to load the race, the entrance to build the
/// level, and the offer and countdown to end.
constexpr int kGalleryFrames = 300;
constexpr int kEntranceFrames = 1200;
constexpr int kStartFrames = 900;
/// Fuel in the record: enough for the start.
constexpr int kFuel = 50;

/// The global states and hooks a race leaves behind, put back between runs.
void ResetStatics() {
    Game::p_currentState = State::None;
    Game::p_previousState = State::Menu;
    Game::hooks = {};
    QuitGame::hooks = {};
    AdvertWrapper::AdvertRevive = false;
}

/// The records of a player who has reached this level of the pack, as `records --level P L`
/// writes them, with the one-time hints and the booster lesson seen.
void SetRecords(const RunPlan& plan) {
    Progress::Levels& levels = Progress::levels();
    levels.active_pack = static_cast<Progress::byte>(plan.pack);
    levels.active_level = static_cast<Progress::byte>(plan.level);
    levels.Max_Active_Pack = levels.active_pack;
    levels.Max_Active_Level = levels.active_level;
    levels.Pack(plan.pack).isOpen = true;
    levels.Pack(plan.pack).Level(plan.level).isOpen = true;
    Progress::Shop& shop = Progress::shop();
    shop.endlessLevel = false;
    shop.MissionLevel = false;
    shop.restoreBoost = 1;
    Progress::Shop::CarInfo& car = shop.Car();
    const int up = UpgradeLevel(plan.pack);
    car.healthActLev = car.turboActLev = car.engineActLev = car.wheelsActLev = car.weaponActLev = up;
    Progress::GameEnergy& fuel = Progress::gameEnergy();
    fuel.isInfinite = false;
    fuel.energy = kFuel;
    fuel.lastAddedDate = WriteFuelText(DateTime::Now());
    GameEnergyLogic::Reset();
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 2);
    engine::PlayerPrefs::SetInt(TutorialRace::kTutorialRace, 1);
    engine::PlayerPrefs::SetInt(TutorialGUI::kTutorialTicket, 1);
    // The gallery's hand tutorial is done and no daily bonus covers it.
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
    shop.NeedForDB = false;
    Progress::Save();
}

/// The engine's frames as the app runs them (fresh input first), and taps on named widgets.
class Player {
public:
    explicit Player(engine::Engine& eng) : eng_(eng) {}

    void Step() {
        engine::Input::BeginFrame();
        eng_.Frame(kFrame);
    }
    bool Shown(const char* name) const { return Shown(eng_.Find(name, true)); }
    static bool Shown(const engine::SceneObject* o) { return o != nullptr && o->ActiveInHierarchy(); }
    /// Finger down for a frame and up for a frame on the widget's centre; false when it has none.
    bool Tap(const char* name) { return Tap(eng_.Find(name, true)); }
    bool Tap(const engine::SceneObject* o) {
        const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        const std::optional<engine::Vec2> at = rt ? rt->ScreenCenter() : std::nullopt;
        if (!at) return false;
        engine::Input::FingerDown(0, *at);
        Step();
        engine::Input::FingerUp(0, *at);
        Step();
        return true;
    }
    /// The named widget, looked up by name only while `held` has none: the HUD builds its widgets
    /// with the scene, so a race finds each once instead of scanning every name every frame.
    engine::SceneObject* Widget(const char* name, engine::Ref<engine::SceneObject>& held) const {
        if (engine::SceneObject* o = held.Get()) return o;
        engine::SceneObject* o = eng_.Find(name, true);
        if (o) held = *o;
        return o;
    }
    template <class Done>
    bool StepUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }

private:
    engine::Engine& eng_;
};

void RegisterAll(engine::Engine& eng) {
    engine::Templates& t = eng.GetTemplates();
    race_level::RegisterTemplates(t);
    RegisterPoolTemplates(t);
    RegisterEnemyTemplates(t);
    RegisterPlayerCarTemplates(t);
    RegisterWeaponTemplates(t);
    RegisterSuperBonusTemplates(t);
    cross_views::RegisterTemplates(t);
    EndlessLevelInfo::Register(t);
    RegisterSocialTemplates(t);
    RegisterRaceHud(eng.Scenes());
    RegisterRace(eng.Scenes());
    RegisterGalleryScenes(eng.Scenes());
}

/// Opens the level gallery and taps the cell of the plan's level, as a player starts a race: true
/// once its start has loaded "Race".
bool StartFromGallery(const RunPlan& plan, Player& player) {
    engine::Engine& eng = engine::Engine::Get();
    eng.Scenes().Load("Levels");
    const auto open = [&eng] { return eng.FindObjectOfType<LevelGalleryCanvasView>() != nullptr; };
    if (!player.StepUntil(open, kGalleryFrames)) {
        std::fprintf(stderr, "racedriver: the level gallery did not open\n");
        return false;
    }
    player.Step();
    const std::string cell = "cell_" + std::to_string(plan.pack) + "_" + std::to_string(plan.level);
    if (!player.Tap(cell.c_str())) {
        std::fprintf(stderr, "racedriver: the gallery has no cell %s\n", cell.c_str());
        return false;
    }
    const auto racing = [&eng] { return eng.Scenes().ActiveName() == EntranceScript::kScene; };
    if (!player.StepUntil(racing, kGalleryFrames)) {
        std::fprintf(stderr, "racedriver: a tap on %s started no race\n", cell.c_str());
        return false;
    }
    return true;
}

/// Plays the loaded race to its end or the limit and fills `out`; `crossed` is set when the car
/// passes the finish marker. The race's handlers hold both: they must outlive the engine.
void Play(const RunPlan& plan, Player& player, Outcome& out, bool& crossed) {
    const auto handedOver = [] {
        const RaceLogic* r = RaceLogic::Find();
        return r && r->car && r->gui && r->race;
    };
    if (!player.StepUntil(handedOver, kEntranceFrames)) return;
    RaceLogic& logic = *RaceLogic::Find();
    RaceManager& tally = *logic.race;
    tally.onFinish.Add(logic, [&crossed] { crossed = true; });
    // Deaths are counted on every car the race brings in (a car exchange brings a new one; a
    // revive keeps the same).
    engine::Ref<Car2DController> watched;
    const auto watch = [&] {
        Car2DController* c = logic.car.Get();
        if (!c || watched.Get() == c) return;
        watched = engine::Ref<Car2DController>(*c);
        c->OnDie.Add(logic, [&out, &plan, c] {
            ++out.deaths;
            if (plan.trace) {
                const engine::Vec3 at = c->GetTransform().Position();
                std::printf("  death at t %.1f x %.1f y %.1f\n", static_cast<double>(engine::Time::Now()),
                            static_cast<double>(at.x), static_cast<double>(at.y));
            }
        });
    };
    watch();
    if (const LevelBuilder* builder = LevelBuilder::instance()) out.end = builder->levelNode.FinishPoint().x;

    player.Step();
    player.Step();
    if (player.Shown("btn_Play")) player.Tap("btn_Play");
    const auto started = [&] { return Game::p_currentState == State::Race && tally.isStarted; };
    if (!player.StepUntil(started, kStartFrames)) return;

    RaceDriver driver;
    engine::Ref<engine::SceneObject> revive;
    const auto frames = static_cast<int>(plan.limit / kFrame);
    for (int i = 0; i < frames && Game::p_currentState != State::Finish; ++i) {
        watch();
        Car2DController* car = logic.car.Get();
        if (car && Game::p_currentState == State::Race && car->Owner().ActiveInHierarchy()) {
            driver.Drive(*car, tally.activeAIs, static_cast<float>(engine::Time::Now()));
            out.x = car->GetTransform().Position().x;
            out.furthest = std::max(out.furthest, out.x);
            if (plan.trace && out.frames % 60 == 0) Trace(*car, driver);
        }
        // The revive offer comes 2 s after the first death: the player takes it.
        if (engine::SceneObject* offer = player.Widget("booster_revive", revive); Player::Shown(offer)) {
            player.Tap(offer);
        } else {
            player.Step();
        }
        ++out.frames;
    }
    out.finished = crossed && Game::p_currentState == State::Finish;
    out.time = tally.timeElapsed;
    out.rubies = tally.Rubins + tally.RubinsAI + tally.RubinsBonus;
    out.kills = logic.MissionEnemyKilledInLev;
    out.bombs = driver.Bombs();
}

}  // namespace

int UpgradeLevel(int pack) {
    // Levels 1 and 2 by the first two packs; the rubies of a pack grow with it (about 5600, 11000
    // and 18000 for packs 1 to 3 as the driver plays them), so by pack 3 a player has bought most
    // of the garage and by pack 4 all of it, as the tank and the harvester always have.
    constexpr int kByPack[] = {0, 1, 2, 4, 5};
    return kByPack[std::clamp(pack, 0, 4)];
}

Outcome DriveRace(const RunPlan& plan, const std::string& dataDir) {
    Outcome out;
    const std::unique_ptr<engine::Display> display =
        engine::Display::CreateHeadless(kScreenWidth, kScreenHeight);
    if (!display) return out;
    display->SetDrawOnDemand(true);
    engine::Display::SetCurrent(display.get());
    engine::Input::Reset();
    {
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.seed = plan.seed;
        bool crossed = false;
        engine::Engine eng(std::move(options));
        engine::Random::Seed(plan.seed);
        GameLayers::Load();
        ResetStatics();
        RegisterAll(eng);
        SetRecords(plan);
        Player player(eng);
        if (StartFromGallery(plan, player)) Play(plan, player, out, crossed);
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::Close();
        ResetStatics();
    }
    engine::Input::Reset();
    engine::Display::SetCurrent(nullptr);
    engine::Layers::Reset();
    return out;
}

}  // namespace racedriver
