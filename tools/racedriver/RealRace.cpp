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
#include "race/EnemyRoster.hpp"
#include "race/EntranceScript.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/RaceTemplates.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "race/level/LevelBuilder.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/social/SocialTemplates.hpp"
#include "tools/racedriver/GamePlay.hpp"
#include "tools/racedriver/Meter.hpp"
#include "tools/racedriver/RaceDriver.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/weapons/SuperBonusTemplates.hpp"

namespace racedriver {
namespace {

using State = Game::gameState;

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

/// Frames between two taps on a hint that waits for one (its buttons take presses only after their
/// first pulses).
constexpr int kHintTapFrames = 30;

/// The control the first race's open lesson waits for, or null.
const char* Lesson() {
    const TutorialRace* t = TutorialRace::instance.Get();
    if (!t) return nullptr;
    if (t->isShowedTilt && !t->isPressedTilt) return "btn_tilt_left";
    if (t->isShowedTurbo && !t->isPressedTurbo) return "btn_turbo";
    if (t->isShowedBomb && !t->isPressedBomb) return "btn_bomb";
    return nullptr;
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

}  // namespace

void Player::Step() {
    engine::Input::BeginFrame();
    meter::BeginFrame();
    eng_.Frame(kFrame);
    meter::EndFrame(Game::p_currentState == Game::gameState::Race, eng_.Objects().size());
    if (afterFrame) afterFrame();
}

bool Player::Shown(const engine::SceneObject* o) {
    return o != nullptr && o->ActiveInHierarchy();
}

const engine::SceneObject* Player::Active(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        const engine::SceneObject* o = eng_.Find(path, true);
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

bool Player::Tap(const engine::SceneObject* o) {
    const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> at = rt ? rt->ScreenCenter() : std::nullopt;
    if (!at) return false;
    engine::Input::FingerDown(0, *at);
    Step();
    engine::Input::FingerUp(0, *at);
    Step();
    return true;
}

void Player::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    engine::Input::FingerDown(0, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::Input::FingerMove(0, from + (to - from) * t);
        Step();
    }
    engine::Input::FingerUp(0, to);
    Step();
}

void Player::Back() {
    engine::Input::WindowKeyDown(engine::Key::Back);
    Step();
    engine::Input::WindowKeyUp(engine::Key::Back);
    Step();
}

engine::SceneObject* Player::Widget(const char* name, engine::Ref<engine::SceneObject>& held) const {
    if (engine::SceneObject* o = held.Get()) return o;
    engine::SceneObject* o = eng_.Find(name, true);
    if (o) held = *o;
    return o;
}

/// The global states and hooks a race leaves behind, put back between runs.
void ResetStatics() {
    Game::p_currentState = State::None;
    Game::p_previousState = State::Menu;
    Game::hooks = {};
    QuitGame::hooks = {};
    AdvertWrapper::AdvertRevive = false;
}

void RegisterAll(engine::Engine& eng) {
    engine::Templates& t = eng.GetTemplates();
    RegisterRaceTemplates(t);
    RegisterSuperBonusTemplates(t);
    RegisterSocialTemplates(t);
    RegisterRaceHud(eng.Scenes());
    RegisterRace(eng.Scenes());
    RegisterGarage(eng.Scenes());
    RegisterGalleryScenes(eng.Scenes());
}

bool AwaitGallery(Player& player) {
    engine::Engine& eng = engine::Engine::Get();
    const auto open = [&eng] {
        return eng.Scenes().ActiveName() == garage::kGalleryScene &&
               eng.FindObjectOfType<LevelGalleryCanvasView>() != nullptr;
    };
    if (!player.StepUntil(open, kGalleryFrames)) {
        std::fprintf(stderr, "racedriver: the level gallery did not open (the scene is %s)\n",
                     eng.Scenes().ActiveName().c_str());
        return false;
    }
    player.Step();
    return true;
}

bool OpenGallery(Player& player) {
    engine::Engine::Get().Scenes().Load(garage::kGalleryScene);
    return AwaitGallery(player);
}

ShopModel* OpenGarage(Player& player) {
    if (!player.Tap("btn_garage")) {
        std::fprintf(stderr, "racedriver: the gallery has no garage button\n");
        return nullptr;
    }
    const auto open = [] {
        const GUI_shop* shop = GUI_shop::Find();
        const ShopModel* model = shop ? shop->Model.Get() : nullptr;
        const ShopView* view = model ? model->_shopView.Get() : nullptr;
        return shop && !shop->initing && model && model->isShopOpen && view && !view->Moving();
    };
    if (!player.StepUntil(open, kGarageFrames)) {
        std::fprintf(stderr, "racedriver: the garage did not open\n");
        return nullptr;
    }
    return GUI_shop::Find()->Model.Get();
}

bool CloseGarage(Player& player, ShopModel& model) {
    engine::Engine& eng = engine::Engine::Get();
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

std::optional<int> BuyUpgrade(Player& player, ShopModel& model, int kind) {
    if (!model.isUpg) player.Tap("tab_upgrades");
    const std::string row = "upgrade_" + std::to_string(kind + 1) + "/" + std::to_string(kind + 1);
    const int before = Progress::shop().currency;
    const int level = garage::Level(Progress::shop().Cars[0], kind);
    const int price = model.NextPrice(kind);
    if (!player.Tap(row) || !player.Tap("confirm_buy") ||
        garage::Level(Progress::shop().Cars[0], kind) != level + 1 ||
        Progress::shop().currency != before - price) {
        std::fprintf(stderr, "racedriver: the garage did not sell level %d of kind %d for %d\n", level + 1,
                     kind, price);
        return std::nullopt;
    }
    return price;
}

std::optional<int> BuyGadget(Player& player, ShopModel& model, int slot) {
    if (model.isUpg) player.Tap("tab_gadgets");
    player.Steps(2);
    const std::string button = "gadget_" + std::to_string(slot + 1) + "/" + std::to_string(slot + 1);
    const int before = Progress::shop().currency;
    const int price = ShopSettings::GetShopData().gadgetsPrices[static_cast<std::size_t>(slot)];
    // Paid, a gadget is built on the clock: it is the player's once built.
    if (!player.Tap(button) || !player.Tap("confirm_buy") ||
        !(ShopModel::Crafting(slot) ||
          Progress::shop().Cars[0].boughtGadgets[static_cast<std::size_t>(slot)]) ||
        Progress::shop().currency != before - price) {
        std::fprintf(stderr, "racedriver: the garage did not sell gadget %d for %d\n", slot, price);
        return std::nullopt;
    }
    return price;
}

bool BuyInGarage(const std::array<int, garage::kUpgradeKinds>& levels, Player& player, Outcome& out) {
    ShopModel* model = OpenGarage(player);
    if (!model) return false;
    for (int kind = 0; kind < garage::kUpgradeKinds; ++kind) {
        while (garage::Level(Progress::shop().Cars[0], kind) < levels[static_cast<std::size_t>(kind)]) {
            const std::optional<int> price = BuyUpgrade(player, *model, kind);
            if (!price) return false;
            out.spent += *price;
            ++out.levelsBought;
        }
    }
    return CloseGarage(player, *model);
}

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
    // The booster offer waits for Play; a new player's first offer from level 2 on first asks for
    // a tap on each booster slot (the gift of one of each pays them).
    const auto started = [&] { return Game::p_currentState == State::Race && tally.isStarted; };
    // A plan that boosts takes each booster in stock once (never one bought for rubies).
    bool boostTurbo = plan.boost;
    bool boostHealth = plan.boost;
    for (int i = 0; i < kStartFrames && !started(); ++i) {
        const GUIBoosters* offer = logic.gui->interface_Boosters.Get();
        const Progress::Shop& shop = Progress::shop();
        if (i % kHintTapFrames != 0) {
            player.Step();
        } else if (boostTurbo && shop.turboBoost > 0 && player.Shown("booster_turbo/use")) {
            boostTurbo = false;
            player.Tap("booster_turbo");
        } else if (boostHealth && shop.healthBost > 0 && player.Shown("booster_health/use")) {
            boostHealth = false;
            player.Tap("booster_health");
        } else if (player.Shown("btn_Play")) {
            player.Tap("btn_Play");
        } else if (offer && !offer->tutorialTurboTapped && player.Shown("booster_turbo")) {
            player.Tap("booster_turbo");
        } else if (offer && !offer->tutorialHealthTapped && player.Shown("booster_health")) {
            player.Tap("booster_health");
        } else {
            player.Step();
        }
    }
    if (!started()) return;

    RaceDriver driver;
    engine::Ref<engine::SceneObject> revive;
    engine::Ref<engine::SceneObject> goOn;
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
        // The revive offer comes 2 s after the first death: the player takes it. The first race's
        // lessons and the ticket hint freeze the game until the control they name is pressed or the
        // hint is tapped away.
        const char* lesson = i % kHintTapFrames == 0 ? Lesson() : nullptr;
        if (engine::SceneObject* offer = player.Widget("booster_revive", revive); Player::Shown(offer)) {
            const int restores = Progress::shop().restoreBoost;
            player.Tap(offer);
            if (Progress::shop().restoreBoost < restores) ++out.revives;
        } else if (lesson) {
            player.Tap(lesson);
        } else if (engine::SceneObject* hint = player.Widget("tapToContinueButton", goOn);
                   i % kHintTapFrames == 0 && Player::Shown(hint)) {
            player.Tap(hint);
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
    out.pickups = logic.tally.Rubins;
    out.killRubies = logic.tally.RubinsAI;
    out.bonus = logic.tally.RubinsBonus;
    out.tickets = logic.tally.tickets;
    out.kills = logic.tally.MissionEnemyKilledInLev;
    out.bombs = driver.Bombs();
}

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
