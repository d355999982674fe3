// The race mode of the test driver: a story level or an arena played through the game's scene
// "Race", where the race itself decides the finish, the game over and the one revive per run: the
// car's garage levels bought in the garage opened from the level gallery, then the race started from
// the level's cell in the gallery.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
#include "engine/Transform.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/GarageRules.hpp"
#include "garage/GarageScene.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopSettings.hpp"
#include "garage/ShopView.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/EnemyRoster.hpp"
#include "race/EntranceScript.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/LevelTemplates.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "services/social/SocialTemplates.hpp"
#include "tools/racedriver/RaceDriver.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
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
/// The level value of an arena run.
constexpr int kArenaLevel = 10;
/// Frames the garage may take to load, and to close.
constexpr int kGarageFrames = 600;

/// The global states and hooks a race leaves behind, put back between runs.
void ResetStatics() {
    Game::p_currentState = State::None;
    Game::p_previousState = State::Menu;
    Game::hooks = {};
    QuitGame::hooks = {};
    AdvertWrapper::AdvertRevive = false;
}

/// The records of a player who has reached this level of the pack (or its arena), as
/// `records --level P L` writes them, with the one-time hints and the booster lesson seen, and the
/// rubies `rubies`.
void SetRecords(const RunPlan& plan, int rubies) {
    Progress::Levels& levels = Progress::levels();
    const int level = plan.arena ? 9 : plan.level;
    levels.active_pack = static_cast<Progress::byte>(plan.pack);
    levels.active_level = static_cast<Progress::byte>(plan.arena ? kArenaLevel : plan.level);
    levels.Max_Active_Pack = levels.active_pack;
    levels.Max_Active_Level = static_cast<Progress::byte>(level);
    levels.Pack(plan.pack).isOpen = true;
    levels.Pack(plan.pack).Level(level).isOpen = true;
    if (plan.arena) {
        levels.arena_pack = static_cast<Progress::byte>(plan.pack);
        levels.arena_level = static_cast<Progress::byte>(kArenaLevel);
    }
    Progress::Shop& shop = Progress::shop();
    shop.endlessLevel = plan.arena;
    shop.MissionLevel = false;
    shop.restoreBoost = 1;
    shop.currency = rubies;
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

/// Frames between two trace lines: one a second.
constexpr int kTraceFrames = 60;
/// Enemies this close to the car (units along the road) count as near it in a trace line.
constexpr float kNear = 20.0f;

/// One trace line of a race: the moment, where the car is, its health and the enemies near it.
void Trace(Car2DController& car, const EnemyRoster::EnemyList& enemies, float x) {
    int near = 0;
    for (const auto& ref : enemies) {
        const Car2DAIController* e = ref.Get();
        if (e && e->Owner().ActiveInHierarchy() && std::fabs(e->GetTransform().Position().x - x) < kNear)
            ++near;
    }
    std::printf("  t %.0f x %.0f health %.0f enemies near %d\n", engine::Time::Now(), static_cast<double>(x),
                static_cast<double>(car.HealthModule()._Barrel().Value()), near);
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
    /// The active object `name`, or the active `child` of a parent so named ("upgrade_1/1").
    const engine::SceneObject* Active(std::string_view path) const {
        const auto slash = path.find('/');
        if (slash == std::string_view::npos) {
            const engine::SceneObject* o = eng_.Find(path, false);
            return o && o->ActiveInHierarchy() ? o : nullptr;
        }
        for (const auto& o : eng_.Objects()) {
            const engine::Transform* up = o->GetTransform().Parent();
            if (o->ActiveInHierarchy() && o->Name() == path.substr(slash + 1) && up &&
                up->Object().Name() == path.substr(0, slash))
                return o.get();
        }
        return nullptr;
    }
    /// Finger down for a frame and up for a frame on the widget's centre; false when it has none.
    bool Tap(std::string_view name) {
        return Tap(name.find('/') == std::string_view::npos ? eng_.Find(name, true) : Active(name));
    }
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
    RegisterGarage(eng.Scenes());
    RegisterGalleryScenes(eng.Scenes());
}

/// What the garage charges to raise car 0 from level 0 to `levels` in each kind.
int GarageCost(const std::array<int, garage::kUpgradeKinds>& levels) {
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    int sum = 0;
    for (int kind = 0; kind < garage::kUpgradeKinds; ++kind) {
        const std::vector<int>& row = table.Row(kind);
        for (int l = 1; l <= levels[static_cast<std::size_t>(kind)] && l < static_cast<int>(row.size()); ++l)
            sum += row[static_cast<std::size_t>(l)];
    }
    return sum;
}

/// Opens the level gallery: true once its view is up.
bool OpenGallery(Player& player) {
    engine::Engine& eng = engine::Engine::Get();
    eng.Scenes().Load(garage::kGalleryScene);
    const auto open = [&eng] { return eng.FindObjectOfType<LevelGalleryCanvasView>() != nullptr; };
    if (!player.StepUntil(open, kGalleryFrames)) {
        std::fprintf(stderr, "racedriver: the level gallery did not open\n");
        return false;
    }
    player.Step();
    return true;
}

/// Buys the garage levels in the garage as a player would: the garage opened with the gallery's
/// garage button, the upgrades page chosen, each row's button and then the confirm panel's buy
/// button tapped once per level, the garage closed back to the gallery. Each purchase must charge the
/// row's price and raise the level in the shop record; false (and a line on stderr) when one does not.
bool BuyInGarage(const std::array<int, garage::kUpgradeKinds>& levels, Player& player, Outcome& out) {
    engine::Engine& eng = engine::Engine::Get();
    if (!player.Tap("btn_garage")) {
        std::fprintf(stderr, "racedriver: the gallery has no garage button\n");
        return false;
    }
    const auto open = [] {
        const GUI_shop* shop = GUI_shop::Find();
        const ShopModel* model = shop ? shop->Model.Get() : nullptr;
        const ShopView* view = model ? model->_shopView.Get() : nullptr;
        return shop && !shop->initing && model && model->isShopOpen && view && !view->Moving();
    };
    if (!player.StepUntil(open, kGarageFrames)) {
        std::fprintf(stderr, "racedriver: the garage did not open\n");
        return false;
    }
    ShopModel& model = *GUI_shop::Find()->Model;
    if (!model.isUpg) player.Tap("tab_upgrades");
    for (int kind = 0; kind < garage::kUpgradeKinds; ++kind) {
        const std::string row = "upgrade_" + std::to_string(kind + 1) + "/" + std::to_string(kind + 1);
        while (garage::Level(Progress::shop().Cars[0], kind) < levels[static_cast<std::size_t>(kind)]) {
            const int before = Progress::shop().currency;
            const int level = garage::Level(Progress::shop().Cars[0], kind);
            const int price = model.NextPrice(kind);
            if (!player.Tap(row) || !player.Tap("confirm_buy") ||
                garage::Level(Progress::shop().Cars[0], kind) != level + 1 ||
                Progress::shop().currency != before - price) {
                std::fprintf(stderr, "racedriver: the garage did not sell level %d of kind %d for %d\n",
                             level + 1, kind, price);
                return false;
            }
            out.spent += price;
            ++out.levelsBought;
        }
    }
    player.Tap("shop_close");
    // Closed once its content is hidden too: until then it covers the gallery's cells.
    const auto closed = [&model, &eng, &player] {
        return !model.isShopOpen && !player.Shown("shopContent") && Game::p_currentState == State::Levels &&
               eng.Scenes().ActiveName() == garage::kGalleryScene;
    };
    if (!player.StepUntil(closed, kGarageFrames)) {
        std::fprintf(stderr, "racedriver: the garage did not close back to the gallery\n");
        return false;
    }
    player.Step();
    return true;
}

/// Taps the cell of the plan's level in the open gallery, as a player starts a race (an arena's
/// cell and then its briefing's Go button): true once its start has loaded "Race".
bool StartFromGallery(const RunPlan& plan, Player& player) {
    engine::Engine& eng = engine::Engine::Get();
    const std::string cell = plan.arena
                                 ? "arena_" + std::to_string(plan.pack)
                                 : "cell_" + std::to_string(plan.pack) + "_" + std::to_string(plan.level);
    if (!player.Tap(cell)) {
        std::fprintf(stderr, "racedriver: the gallery has no cell %s\n", cell.c_str());
        return false;
    }
    const auto racing = [&eng] { return eng.Scenes().ActiveName() == EntranceScript::kScene; };
    if (plan.arena) {
        // An arena not won yet shows its briefing first; its Go button starts the run.
        player.Step();
        if (!racing() && !player.Tap("btnBrifingGo")) {
            std::fprintf(stderr, "racedriver: the briefing of %s has no Go button\n", cell.c_str());
            return false;
        }
    }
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
    if (const LevelBuilder* builder = LevelBuilder::Find()) out.end = builder->levelNode.FinishPoint().x;
    if (plan.arena) out.end = RaceLogic::kArenaEnd;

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
            driver.Drive(*car, *logic.roster.activeAIs, static_cast<float>(engine::Time::Now()));
            out.x = car->GetTransform().Position().x;
            out.furthest = std::max(out.furthest, out.x);
            if (plan.trace && out.frames % kTraceFrames == 0) Trace(*car, *logic.roster.activeAIs, out.x);
        }
        // The revive offer comes 2 s after the first death: the player takes it.
        if (engine::SceneObject* offer = player.Widget("booster_revive", revive); Player::Shown(offer)) {
            player.Tap(offer);
        } else {
            player.Step();
        }
        ++out.frames;
    }
    // The frame that ended the run moved the car last.
    if (const Car2DController* car = logic.car.Get()) {
        out.x = car->GetTransform().Position().x;
        out.furthest = std::max(out.furthest, out.x);
    }
    // An arena run has no finish line: it is won by reaching its end.
    out.finished = plan.arena ? Game::p_currentState == State::Finish && out.furthest >= RaceLogic::kArenaEnd
                              : crossed && Game::p_currentState == State::Finish;
    out.time = tally.timeElapsed;
    out.rubies = logic.tally.Total();
    out.kills = logic.tally.MissionEnemyKilledInLev;
    out.bombs = driver.Bombs();
}

}  // namespace

int UpgradeLevel(int pack) {
    // What the garage's prices let a player who finishes each level once buy (data/shopData.xml):
    // level 1 of every kind with the rubies of pack 1, 2 with those of pack 2, 4 by the end of
    // pack 3 and the whole garage in pack 4, as the tank and the harvester always have. A pack is
    // raced with the levels its predecessors paid for.
    constexpr int kByPack[] = {0, 1, 2, 4, 5};
    return kByPack[std::clamp(pack, 0, 4)];
}

std::array<int, 5> GarageLevels(const RunPlan& plan) {
    if (plan.garage) return *plan.garage;
    const int up = plan.arena ? Progress::kMaxUpgradeLevel : UpgradeLevel(plan.pack);
    return {up, up, up, up, up};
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
        const std::array<int, 5> levels = GarageLevels(plan);
        SetRecords(plan, GarageCost(levels));
        Player player(eng);
        if (OpenGallery(player) && BuyInGarage(levels, player, out) && StartFromGallery(plan, player))
            Play(plan, player, out, crossed);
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
