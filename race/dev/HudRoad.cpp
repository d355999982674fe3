/*
 * Builds a drivable developer scene: a generated hilly road, the player's car, parked enemies and
 * a panel of buttons that set off HUD effects and windows. Start installs the race as the target
 * of the HUD and pause calls and starts Run, which loads the HUD scene next to this one, wires it
 * to the car and calls StartRun. The booster offer, WaitForStart and the countdown then lead to
 * Go, which sets running_, the flag Update needs before it drives the car towards finishX. The
 * panel's actions reach the HUD through Gui(), which is null until Run has found it. The result
 * windows share one way back to the road, CloseResult.
 */
#include "race/dev/HudRoad.hpp"

#include <cmath>
#include <string>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "core/Utilities.hpp"
#include "core/audio/Audio.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/BoostTimer.hpp"
#include "race/hud/BoosterOffer.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIColorTint.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GUIInterfaceMessage.hpp"
#include "race/hud/GUIPause.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GUIStartCouner.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudLayout.hpp"
#include "race/hud/HudPools.hpp"
#include "race/hud/PreloaderCanvas.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

using engine::Call;

using namespace engine;

constexpr const char* kScene = "HudRoad";
// The road: flat at the start, then rolling hills up to the finish.
constexpr float kRoadStart = -40.0f;
// The ground goes on for 200 units past kFinish, so a car that crosses the line still has road
// under it while it brakes.
constexpr float kRoadEnd = 1400.0f;
constexpr float kFinish = 1200.0f;
constexpr float kSegment = 2.0f;
constexpr float kTile = 2.56f;  // world/ground and world/dirt are 256 SVG units at 100 per unit
// The super bonuses the panel sets off: timer name, seconds, the praise word.
struct Bonus {
    const char* name;
    float seconds;
    GUIInterfaceMessage::Words word;
};
// SuperBonus indexes this table by the number each panel button carries, so the order must match
// bonus(0), bonus(1) and bonus(2) in BuildDevPanel, and a new row also needs the range check there
// widened.
constexpr Bonus kBonuses[] = {{BoostTimer::kCloud, 8.0f, GUIInterfaceMessage::Words::thunder},
                              {BoostTimer::kMeteors, 6.0f, GUIInterfaceMessage::Words::meteor},
                              {BoostTimer::kFrozen, 10.0f, GUIInterfaceMessage::Words::iceage}};
constexpr float kBombSeconds = 4.0f;
// The tallies the developer's result windows count: picked up, kills, bonus.
constexpr RunTally kWonTally{.Rubins = 12, .RubinsAI = 30, .RubinsBonus = 100};
constexpr int kLevel = 3;
/// The made-up arena run and mission reward of the developer panel's windows.
constexpr float kArenaDistance = 640.0f;
constexpr int kMissionReward = 250;

// Height of the road at x, the one source for the collider, the tiles, the trees, the finish flag
// and the enemies, so they stay in line when the formula changes. Both sines are 0 at t = 0, so
// the flat part joins the hills without a step. At x = 35, t is 15 and the hills have half their
// height; from x = 50 on they have all of it, at most 2.3 up or down.
float GroundY(float x) {
    if (x < 20.0f) return 0.0f;
    const float t = x - 20.0f;
    const float rise = std::min(1.0f, t / 30.0f);  // the hills grow in gently
    return rise * (1.6f * std::sin(t * 0.07f) + 0.7f * std::sin(t * 0.19f));
}

void Log(const std::string& what) {
    Debug::Log(std::string(HudRoadRace::kLogPrefix) + what);
}

// The rotation is in degrees, as BuildRoad passes it. The returned reference lets a caller add to
// the object, as BuildEnemies does to flip the sprite.
SceneObject& SpriteAt(const std::string& name, const char* collection, const char* sprite, Vec2 at,
                      float rotation, Vec3 scale, int order) {
    SceneObject& o = CreateObject(name);
    o.GetTransform().SetPositionAndRotation(at, rotation);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<SpriteRenderer>(collection, sprite).SetSortingOrder(order);
    return o;
}

/// The road's collider and its grass and dirt, one tile per segment turned to the slope.
void BuildRoad() {
    std::vector<Vec2> points;
    // The step of 2 is exact in a float, so x lands on kRoadEnd itself and the <= takes it in: 721
    // points from -40 to 1400, which make 720 segments.
    for (float x = kRoadStart; x <= kRoadEnd; x += kSegment) points.push_back({x, GroundY(x)});
    SceneObject& ground = CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    ground.AddComponent<EdgeCollider2D>().SetPoints(points);
    // Each segment needs its right-hand neighbour. Writing i + 1 < size() rather than i < size() -
    // 1 keeps the unsigned size from wrapping round if there were no points.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[i + 1];
        const Vec2 d = b - a;
        const float angle = std::atan2(d.y, d.x) * kRad2Deg;
        // The tile is scaled along the slope from its own 2.56 units to the segment's length: a
        // flat segment of 2 gives 2 / 2.56 * 1.06, about 0.83. A steeper one is longer and
        // stretches more.
        const float stretch = d.Length() / kTile * 1.06f;  // a little overlap hides the seams
        const Vec2 mid = (a + b) * 0.5f;
        // Half a tile down, turned with the slope, so that a tile centred there has its upper edge
        // on the collider's line. On flat ground this is (0, -1.28).
        const Vec2 down = Rotate({0.0f, -kTile * 0.5f}, angle);
        SpriteAt("Grass", "world", "ground", mid + down, angle, {stretch, 1.0f, 1.0f}, -10);
        // The dirt overlaps the grass tile's lower part, so a slope leaves no gap under it.
        for (int row = 1; row <= 6; ++row) {
            // Dirt is stacked straight down and not turned. Row 1 sits 0.7 of a tile (1.79 units)
            // below the grass tile's centre and row 6 sits 5.7 tiles (14.6 units) below it. The
            // order -11 keeps it behind the grass at -10.
            SpriteAt("Dirt", "world", "dirt",
                     mid + down + Vec2{0.0f, -kTile * (static_cast<float>(row) - 0.3f)}, 0.0f,
                     {stretch, 1.02f, 1.0f}, -11);
        }
    }
}

void BuildDecor() {
    for (float x = 14.0f; x < kRoadEnd; x += 23.0f) {
        // The sine of the position varies the size between 1.1 and 2.1 without a random source, so
        // the scene looks the same on each build.
        const float s = 1.6f + 0.5f * std::sin(x);
        SpriteAt("Tree", "world", "tree", {x, GroundY(x) - 0.3f}, 0.0f, {s, s, 1.0f}, -20);
    }
    for (float x = -10.0f; x < kRoadEnd; x += 37.0f) {
        SpriteAt("Cloud", "world", "cloud", {x, 9.0f + 2.0f * std::sin(x * 0.3f)}, 0.0f, {2.4f, 2.4f, 1.0f},
                 -30);
    }
    SpriteAt("Finish", "hud", "flag_finish", {kFinish, GroundY(kFinish)}, 0.0f, {6.0f, 6.0f, 1.0f}, -5);
}

/// Monsters parked along the road for the position bar's markers.
std::vector<Ref<SceneObject>> BuildEnemies() {
    std::vector<Ref<SceneObject>> enemies;
    int kind = 1;
    for (const float x : {110.0f, 240.0f, 420.0f, 640.0f, 900.0f}) {
        // The kinds go up by three per enemy, so the five positions use enemy_1_0, enemy_4_0,
        // enemy_7_0, enemy_10_0 and enemy_13_0.
        SceneObject& e = SpriteAt("Enemy", "enemies", ("enemy_" + std::to_string(kind) + "_0").c_str(),
                                  {x, GroundY(x) + 0.9f}, 0.0f, {2.2f, 2.2f, 1.0f}, 0);
        e.GetComponent<SpriteRenderer>()->flipX = true;  // they face the player coming
        enemies.emplace_back(e);
        kind += 3;
    }
    return enemies;
}

/// The developer panel: buttons that set off what a race would.
void BuildDevPanel(HudRoadRace& race) {
    SceneObject& canvas = core_scenes::ScreenCanvas("DevPanel", 15);
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> action;
    };
    // The bonus buttons hold a Ref and test it on each press, so a press after the race object has
    // gone does nothing.
    const Ref<HudRoadRace> ref(race);
    const auto bonus = [ref](int kind) {
        return [ref, kind] {
            if (HudRoadRace* r = ref.Get()) r->SuperBonus(kind);
        };
    };
    const Entry entries[] = {{"dev_cloud", "Cloud", bonus(0)},
                             {"dev_meteors", "Meteors", bonus(1)},
                             {"dev_frozen", "Frozen", bonus(2)},
                             {"dev_revive", "Revive", Call(race, &HudRoadRace::OfferRevive)},
                             {"dev_rubies", "+5", Call(race, &HudRoadRace::AddRubies)},
                             {"dev_ticket", "Ticket", Call(race, &HudRoadRace::AddTicket)},
                             {"dev_won", "Won", Call(race, &HudRoadRace::ShowWon)},
                             {"dev_lost", "Lost", Call(race, &HudRoadRace::ShowLost)},
                             {"dev_arena", "Arena", Call(race, &HudRoadRace::ShowArena)},
                             {"dev_mission", "Mission", Call(race, &HudRoadRace::ShowMissionWon)},
                             {"dev_mission_lost", "Lost M.", Call(race, &HudRoadRace::ShowMissionLost)},
                             {"dev_layout", "Layout", Call(race, &HudRoadRace::CheckLayout)}};
    // Between the gauges and the tilt buttons on the left edge, clear of the HUD: two columns.
    int row = 0;
    for (const Entry& e : entries) {
        SceneObject& b = CreateObject(e.name, &canvas.GetTransform());
        // Six buttons to a column, filled downwards in the order of the entries. Entry 7, "Lost",
        // has 7 % 6 = 1 and lands at x = 140, y = 126. With more than twelve entries the second
        // column would start again over its own first buttons.
        const float x = row < 6 ? 10.0f : 140.0f;
        const float y = 176.0f - 50.0f * static_cast<float>(row % 6);
        b.AddComponent<RectTransform>().Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {120.0f, 44.0f},
                                            {x, y});
        core_scenes::CaptionedButton(b, e.caption, 20, {0.85f, 0.85f, 0.92f, 0.85f},
                                     {0.17f, 0.13f, 0.2f, 1.0f})
            .onClick.Bind(e.action);
        ++row;
    }
}

// Builds the scene's objects between BeginBuild and EndBuild. The race component is created before
// the car and the enemies and gets them by assignment, because the panel's buttons and the later
// steps of the run all refer to that one component.
void BuildHudRoad() {
    Engine& eng = Engine::Get();
    eng.BeginBuild();
    Camera::CreateMain({0.0f, 4.0f, -10.0f}, 10.0f).Owner().AddComponent<CarFollow>();
    BuildRoad();
    BuildDecor();
    SceneObject& logic = CreateObject("_raceLogic");
    HudRoadRace& race = logic.AddComponent<HudRoadRace>();
    // With no settings for the active car, race.car stays empty. The scene is still built, and Run
    // stops at its check of car.root.
    if (const auto tuning = CarsValues::StartData::GetCarSettings(false, Progress::shop().activeCar)) {
        race.car =
            BuildModuleCar({&*tuning, 1}, {0.0f, 1.8f}, ModuleCarRole::Player, ModuleCarShape::Player());
    }
    race.finishX = kFinish;
    race.enemies = BuildEnemies();
    BuildDevPanel(race);
    eng.EndBuild();
}

}  // namespace

// The player's pack and level are saved before they are overwritten, and all of this comes before
// Run, whose later steps read the active level for the countdown's title.
void HudRoadRace::Start() {
    // The run is titled as the third level of the first pack, the first level with a booster offer;
    // the player's own active level comes back when the scene ends.
    Progress::Levels& levels = Progress::levels();
    savedPack_ = levels.active_pack;
    savedLevel_ = levels.active_level;
    levels.active_pack = 1;
    levels.active_level = kLevel;
    RaceHudCalls::Install(*this);
    RacePauseCalls::Install(*this);
    StartCoroutine(Run(), "Run");
}

void HudRoadRace::OnDestroy() {
    Progress::levels().active_pack = savedPack_;
    Progress::levels().active_level = savedLevel_;
}

// Null until Run has stored the HUD, so callers test the result each time and don't keep the
// pointer across frames.
GuiContainer* HudRoadRace::Gui() const {
    return gui_.Get();
}

// Brings the scene up over several frames: the preloader, the pools, the HUD scene, then the
// wiring and the first StartRun. The order matters, since Wire and StartRun use gui_ and the car's
// modules without checking them.
engine::Routine HudRoadRace::Run() {
    // The loading screen as the race entrance shows it, its bar stepping while the race is built.
    Game::OnStateChange(Game::gameState::Preloader);
    SceneObject* screenObj = Engine::Get().GetTemplates().Instantiate("Race/Preloader", nullptr, true);
    // A missing template or component leaves this Ref empty. Each later use tests it, so the run
    // then starts without a loading screen.
    const Ref<PreloaderCanvas> screen(screenObj ? screenObj->GetComponent<PreloaderCanvas>() : nullptr);
    if (screen) co_await screen->MoveToBy(0.3f, 0.5f);
    LabelPool::Init(1);
    ThumbsPool::Init(20);
    if (screen) co_await screen->MoveToBy(0.6f, 0.5f);
    if (screen) co_await screen->MoveToBy(0.9f, 0.5f);
    Audio::Stop();
    // Additive keeps this scene, and with it this coroutine and the car, while the HUD is loaded
    // beside it. A plain load would replace them.
    Engine::Get().Scenes().Load("GUI", LoadMode::Additive);
    co_await WaitUntil{[] { return GuiContainer::Find() != nullptr; }};
    co_await NextFrame{};  // the HUD's first run
    gui_ = Ref<GuiContainer>(GuiContainer::Find());
    if (screen) co_await screen->MoveToBy(1.0f, 0.1f);
    if (screen) screen->Hide();
    Game::OnStateChange(Game::gameState::PreRace);
    // Past this point the HUD and the car are taken for granted. Returning here leaves running_
    // unset, so Update stays idle.
    if (!gui_ || !car.root) {
        Log("no HUD or no car: nothing to run");
        co_return;
    }
    Wire(*gui_);
    Log("loaded");
    StartRun();
}

// Joins the HUD and the car in both directions: the controls write rotationUse and turboUse, which
// Update hands to the car, and the barrels' callbacks move the bars. It needs the health, power
// and weapon modules to exist, as it takes references to their barrels at once.
void HudRoadRace::Wire(GuiContainer& gui) {
    const Ref<HudRoadRace> self(*this);
    // Makes one handler for two kinds of input, with a turbo of -1 meaning "tilt only".
    // input(-1.0f, -1) sets rotationUse to -1 and leaves the turbo alone; input(0.0f, 1) switches
    // the turbo on and leaves the tilt alone, so both can be held together.
    const auto input = [self](float rotation, int turbo) {
        return [self, rotation, turbo] {
            HudRoadRace* r = self.Get();
            if (!r) return;
            if (turbo < 0) r->rotationUse = rotation;
            if (turbo >= 0) r->turboUse = turbo > 0;
        };
    };
    gui.interface_Controlls->InitControlls(input(-1.0f, -1), input(1.0f, -1), input(0.0f, -1), input(0.0f, 1),
                                           input(0.0f, 0), Call(*this, &HudRoadRace::Fire),
                                           Call(*this, &HudRoadRace::PauseRace));
    gui.interface_BoostTimer->Init(*gui.interface_ColorTint);
    const Ref<GUICarInfoFields> bars = gui.interface_CarInfoBars;
    Barrel& health = car.health->_Barrel();
    Barrel& turbo = car.power->_Barrel();
    Barrel& bombs = car.weapon->_Barrel();
    // The bars take a share of the maximum: 30 of 120 fills a quarter. The callback holds Refs to
    // the bars and the barrel and tests both, since the HUD and the car can go at different times.
    health.callback = [bars, b = Ref<Barrel>(health)] {
        if (bars && b) bars->ChangeHealthBar(b->Value() / b->MaxValue);
    };
    turbo.callback = [bars, b = Ref<Barrel>(turbo)] {
        if (bars && b) bars->ChangeTurboBar(b->Value() / b->MaxValue);
    };
    bombs.callback = [bars, b = Ref<Barrel>(bombs)] {
        if (bars && b) bars->ChangeRocketCount(b->Value());
    };
    // The extra bar is fed by a module type that has a boost. With another kind of power module
    // the cast gives null and the bar is left without a callback.
    if (auto* t = dynamic_cast<Car2DTurboModule*>(car.power.Get())) {
        t->boosterCallback = [bars, m = Ref<Car2DTurboModule>(*t)] {
            if (bars && m) bars->ChangeBoostTurboBar(m->TurboBoost() / m->_Barrel().MaxValue);
        };
    }
    if (auto* h = dynamic_cast<Car2DHealthModule*>(car.health.Get())) {
        h->boosterCallback = [bars, m = Ref<Car2DHealthModule>(*h)] {
            if (bars && m) bars->ChangeBoostHealthBar(m->HealthBoost() / m->_Barrel().MaxValue);
        };
    }
    bombs.Value(5.0f);
    // The counter is set from the barrel's own value, so it shows what the barrel really holds
    // after the line above.
    bars->ChangeRocketCount(bombs.Value());
    bars->SetBombIcon(Progress::shop().Car().weaponActLev);
    bars->CheckTickets(0);
    bars->SetRubins(0);
    for (const auto& e : enemies) gui.interface_PositionBar->InitAIs(e.Get());
}

// Holds the car still and puts the booster offer up. The brake and the disabled modules stay until
// Go undoes both after the countdown.
void HudRoadRace::StartRun() {
    GuiContainer& gui = *gui_;
    tally.Reset();
    gui.interface_Controlls->SetTurboButtonState(false);
    gui.interface_Controlls->SetBombButtonState(false);
    car.engine->Break(true);
    car.SetEnabled(false);
    if (auto* follow = FindObjectOfType<CarFollow>()) follow->StartFollow(*car.root);
    // A developer run can always take the offer: one booster of each kind in stock.
    Progress::Shop& shop = Progress::shop();
    // Raises an empty stock to 1 and leaves a larger one as it is: 0 becomes 1, 4 stays 4.
    shop.turboBoost = std::max(shop.turboBoost, 1);
    shop.healthBost = std::max(shop.healthBost, 1);
    shop.restoreBoost = std::max(shop.restoreBoost, 1);
    BoosterOffer::Car offerCar;
    offerCar.turboMax = car.power->_Barrel().MaxValue;
    offerCar.healthMax = car.health->_Barrel().MaxValue;
    const Ref<HudRoadRace> self(*this);
    // The offer gives a percentage and the module takes an amount: 50 percent of a barrel of 200
    // passes 100 to LerpFloat. If the race has gone, or the module is of another type, the cast
    // leaves null and nothing is added. The health version below works the same way.
    offerCar.addExtraTurbo = [self](float percent) {
        HudRoadRace* r = self.Get();
        if (auto* t = r ? dynamic_cast<Car2DTurboModule*>(r->car.power.Get()) : nullptr) {
            t->LerpFloat(t->_Barrel().MaxValue * percent / 100.0f);
        }
    };
    offerCar.addExtraHealth = [self](float percent) {
        HudRoadRace* r = self.Get();
        if (auto* h = r ? dynamic_cast<Car2DHealthModule*>(r->car.health.Get()) : nullptr) {
            h->LerpFloat(h->_Barrel().MaxValue * percent / 100.0f);
        }
    };
    BoosterOffer::ShowPreRaceBoosts(gui, std::move(offerCar));
    // Started after the offer's own routine, so that in the frame of Play the panel sees the flag
    // before this wait takes it.
    StartCoroutine(WaitForStart(), "WaitForStart");
}

// Polls the offer's startRace flag once a frame, then starts the music and the countdown that ends
// in Go. The bars are hidden again on each pass, so anything that shows them meanwhile is
// overruled until the offer closes.
engine::Routine HudRoadRace::WaitForStart() {
    GuiContainer& gui = *gui_;
    const Ref<HudRoadRace> self(*this);
    GUIBoosters& boosters = *gui.interface_Boosters;
    while (!boosters.startRace) {
        gui.interface_CarInfoBars->Hide();
        co_await NextFrame{};
    }
    // The flag is cleared once it has been seen, or the next wait on it would pass at once without
    // an offer being answered.
    boosters.startRace = false;
    gui.interface_CarInfoBars->Show();
    Log("offer closed");
    Audio::PlayBackgroundMusicRandom({"music_gameplay1", "music_gameplay2"});
    Audio::Play("gfx_gamestart_02_sn");
    const Progress::Levels& levels = Progress::levels();
    gui.interface_StartCouner->StartCounting(
        Utilities::LevelNumberGlobal(levels.active_level, levels.active_pack), 3, [self] {
            if (self) self->Go();
        });
}

// The end of the countdown: undoes the brake and the disabling done by StartRun and gives the
// position bar its range from 0 to finishX. From the moment running_ is set, Update drives the
// car.
void HudRoadRace::Go() {
    Game::OnStateChange(Game::gameState::Race);
    car.SetEnabled(true);
    car.engine->Break(false);
    Time::SetTimeScale(1.0f);
    Audio::Play("gfx_gamestart_01_sn");
    if (GuiContainer* gui = Gui()) gui->interface_PositionBar->SetProgressBar(*car.root, 0.0f, finishX);
    running_ = true;
    Log("race started");
}

// Passes the stored input to the car once a frame while a race is running. The control callbacks
// only store values, so a held button goes on acting without being called again.
void HudRoadRace::Update() {
    GuiContainer* gui = Gui();
    SceneObject* root = car.root.Get();
    if (!running_ || !gui || !root) return;
    car.engine->Move(1.0f);  // the car always drives forward
    car.suspension->Rotate(rotationUse);
    car.power->UsePower(turboUse);
    gui->interface_Controlls->SetTurboButtonState(car.power->_Barrel().Value() > 0.0f);
    // The same limit of one whole bomb that Fire tests, so the button shows as ready exactly when
    // a press would throw.
    gui->interface_Controlls->SetBombButtonState(car.weapon->_Barrel().Value() >= 1.0f);
    // Clearing running_ makes this branch run once per race and stops the driving. The Finish
    // state set here also makes PauseRace refuse to open.
    if (root->GetTransform().Position().x > finishX) {
        running_ = false;
        car.engine->Break(true);
        Game::OnStateChange(Game::gameState::Finish);
        Log("finish");
    }
}

// Throws a bomb from the car, if at least one whole bomb is left in the barrel. The object is
// built here and the weapon module does the launch.
void HudRoadRace::Fire() {
    Car2DWeaponModuleBase* weapon = car.weapon.Get();
    SceneObject* root = car.root.Get();
    if (!weapon || !root || weapon->_Barrel().Value() < 1.0f) return;
    // The offset is in the car's own axes and is turned with it, so on a slope or in a flip the
    // bomb still leaves from the same place on the body.
    const Vec2 at =
        root->GetTransform().Position().xy() + Rotate({-1.6f, 1.6f}, root->GetTransform().Rotation());
    SceneObject& bomb = CreateObject("Bomb");
    bomb.SetLayer(GameLayers::Objects());
    bomb.GetTransform().SetPosition(at);
    bomb.AddComponent<CircleCollider2D>().SetRadius(0.4f);
    Rigidbody2D& body = bomb.AddComponent<Rigidbody2D>();
    if (const Rigidbody2D* carBody = root->GetComponent<Rigidbody2D>())
        body.SetCollisionGroup(carBody->CollisionGroup());
    SceneObject& look = CreateObject("Sprite", &bomb.GetTransform());
    look.AddComponent<SpriteRenderer>("items", "bomb").SetSortingOrder(2);
    weapon->Fire(body, at, {-0.4f, 1.0f});
    const Ref<SceneObject> thrown(bomb);
    // The bomb is removed after four seconds. The Ref covers a bomb that was destroyed earlier by
    // something else; the timer then finds null and does nothing.
    Utilities::instance().RunAfterTime(kBombSeconds, [thrown] {
        if (SceneObject* b = thrown.Get()) engine::Destroy(*b);
    });
    Log("bomb");
}

void HudRoadRace::ShowPanels(bool shown) const {
    if (const GuiContainer* gui = Gui()) gui->ShowPanels(shown);
}

// Opens the pause window unless the run is in the Finish state. The window gets its actions in
// this order: resume, reload this scene, leave for the levels, switch the sound, switch the music.
void HudRoadRace::PauseRace() {
    GuiContainer* gui = Gui();
    if (!gui || Game::p_currentState == Game::gameState::Finish) return;
    Game::OnStateChange(Game::gameState::PausedRace);
    const Progress::Settings& settings = Progress::settings();
    gui->windows_pause->Show(
        std::to_string(kLevel), Call(*this, &HudRoadRace::ResumeRace),
        [] { Engine::Get().Scenes().Load(kScene); }, [] { Game::LoadLevel("Levels"); },
        [] {
            // The switch goes to the audio first and the setting is read back from it, so the
            // stored setting follows what the audio really does.
            Audio::soundEnabled(!Audio::soundEnabled());
            Progress::settings().isSound = Audio::soundEnabled();
        },
        [] {
            Audio::musicEnabled(!Audio::musicEnabled());
            Progress::settings().isMusic = Audio::musicEnabled();
        },
        settings.isSound, settings.isMusic);
    ShowPanels(false);
    Log("paused");
}

void HudRoadRace::ResumeRace() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    gui->windows_pause->Hide();
    ShowPanels(true);
    // PrevState is passed instead of Race because the pause can also be opened before Go, when the
    // race hasn't begun.
    Game::OnStateChange(Game::gameState::PrevState);
    Log("resumed");
}

// Takes 0 to 2 as an index into kBonuses and ignores other values. SuperBonus(1) runs the meteor
// timer for 6 seconds and shows the meteor word.
void HudRoadRace::SuperBonus(int kind) {
    GuiContainer* gui = Gui();
    if (!gui || kind < 0 || kind > 2) return;
    const Bonus& b = kBonuses[kind];
    Audio::Play("bns_super_pickup_sn");
    gui->interface_BoostTimer->StartTimer(b.seconds, b.name);
    gui->interface_messanger->AnimateWithText(b.word);
    Log(std::string("super bonus ") + b.name);
}

void HudRoadRace::OfferRevive() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    // The last argument is a pair of handlers, for a revive taken and for one declined. The first
    // puts the state back to Race; the second only writes a log line.
    BoosterOffer::ShowRestoreBoost(*gui, kLevel, 1,
                                   {[] {
                                        Game::OnStateChange(Game::gameState::Race);
                                        Log("revived");
                                    },
                                    [] { Log("game over"); }});
    Log("revive offered");
}

void HudRoadRace::AddRubies() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    tally.AddRubins(5);
    gui->interface_CarInfoBars->SetRubins(tally.Total());
    // A floating "+5" from the label pool, rising off the ruby counter.
    LabelPool::LabelObject* label = LabelPool::GetLabelObject();
    SceneObject* o = label ? label->transform.Get() : nullptr;
    // By now the rubies are counted and shown, so without a label only the floating text is lost.
    if (!o) return;
    // The parent comes first because the anchors set next are relative to it: the top right corner
    // of the HUD, 150 to the left and 90 down.
    o->GetTransform().SetParent(&gui->GetTransform(), false);
    if (auto* rt = o->GetComponent<RectTransform>())
        rt->Set({1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {240.0f, 50.0f}, {-150.0f, -90.0f});
    o->SetActive(true);
    if (Text* t = label->label.Get()) t->SetText("+5");
    if (AnimationPlayer* a = label->animation.Get()) {
        a->Stop();
        a->Play();
        const Ref<SceneObject> ref(*o);
        // The label is switched off and not destroyed, since it belongs to the pool.
        a->AddFinishedOnce([ref] {
            if (ref) ref->SetActive(false);
        });
    }
}

void HudRoadRace::AddTicket() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    ++Progress::levels().tickets;  // a picked-up ticket is the wheel's at once
    gui->interface_CarInfoBars->AddTicket();
    // As a ticket pickup does in a race: the first one of the installation opens the ticket hint.
    gui->interface_tutorial->ShowTicketsTutorial();
}

void HudRoadRace::ShowWon() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    // Makes a handler for each button that ends in CloseResult with the button's name for the log.
    // It stores the bare pointer, so what must outlive the window, as the string literals here do.
    const auto closed = [self = Ref<HudRoadRace>(*this)](const char* what) {
        return [self, what] {
            if (HudRoadRace* r = self.Get()) r->CloseResult(what);
        };
    };
    gui->windows_finish->Init(closed("next"), closed("levels"), closed("wheel"), closed("garage"),
                              closed("restart"));
    Game::OnStateChange(Game::gameState::Finish);
    gui->windows_finish->Show(kLevel, kWonTally, false);
    Log("won window");
}

void HudRoadRace::ShowLost() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    const auto closed = [self = Ref<HudRoadRace>(*this)](const char* what) {
        return [self, what] {
            if (HudRoadRace* r = self.Get()) r->CloseResult(what);
        };
    };
    gui->windows_gameover->Init(closed("restart"), closed("levels"), closed("wheel"), closed("garage"));
    Game::OnStateChange(Game::gameState::Finish);
    gui->windows_gameover->Show(kLevel, kWonTally);
    Log("lost window");
}

// The flag and the distance are set before the window is shown, because the distance reaches
// others through CarDistance. CloseResult resets both.
void HudRoadRace::ShowArena() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    // A run of the first pack's arena that fell short of its goal.
    Progress::shop().endlessLevel = true;
    arenaDistance_ = kArenaDistance;
    ShowFinish(*gui->windows_finish_arena);
    Log("arena window");
}

void HudRoadRace::ShowMissionWon() {
    GuiContainer* gui = Gui();
    if (!gui) return;
    Progress::shop().MissionLevel = true;
    Progress::shop().MissionReward = kMissionReward;
    ShowFinish(*gui->windows_finish_arena);
    Log("mission window");
}

void HudRoadRace::ShowMissionLost() {
    // The game-over window keeps the mission's layout (no Restart) from here on, as a lost
    // mission leaves the race for the gallery.
    Progress::shop().MissionLevel = true;
    // The buttons set up there lead to CloseResult, which clears the mission flag again.
    ShowLost();
}

// Shared by the arena and mission buttons, which use the same window and differ in the Progress
// flags they set before calling this. The handlers go in before Show, so the buttons are ready
// when it opens.
void HudRoadRace::ShowFinish(GUIFinishWindow& window) {
    const auto closed = [self = Ref<HudRoadRace>(*this)](const char* what) {
        return [self, what] {
            if (HudRoadRace* r = self.Get()) r->CloseResult(what);
        };
    };
    window.Init(closed("next"), closed("levels"), closed("wheel"), closed("garage"), closed("restart"));
    Game::OnStateChange(Game::gameState::Finish);
    window.Show(kLevel, kWonTally, false);
}

// Gives the made-up arena distance and not the car's position: 640 after ShowArena, and 0 again
// once CloseResult has run.
float HudRoadRace::CarDistance() const {
    return arenaDistance_;
}

// Closes whichever result window is open by hiding all three, so the handlers needn't know which
// one they belong to. The flags are cleared after the hiding, so they still hold while the windows
// close. running_ is left alone: a race that was under way goes on.
void HudRoadRace::CloseResult(const char* what) {
    GuiContainer* gui = Gui();
    if (!gui) return;
    gui->windows_finish->Hide();
    gui->windows_gameover->Hide();
    gui->windows_finish_arena->Hide();  // hiding it ends a mission
    Progress::shop().endlessLevel = false;
    Progress::shop().MissionLevel = false;
    arenaDistance_ = 0.0f;
    // Back on the road as a restart would come back: the car panel and the bar return.
    gui->interface_CarInfoBars->Show();
    if (SceneObject* root = car.root.Get()) gui->interface_PositionBar->SetProgressBar(*root, 0.0f, finishX);
    Time::SetTimeScale(1.0f);
    Game::OnStateChange(Game::gameState::Race);
    Log(std::string("result window closed by ") + what);
}

// Checks the HUD's layout at the current screen size and logs an error for each problem, or one
// line with the number of parts if there are none. The size is in each message because the result
// can differ between screens.
void HudRoadRace::CheckLayout() {
    GuiContainer* gui = Gui();
    const Display* display = Display::Current();
    if (!gui || !display) return;
    const std::string screen = std::to_string(display->Width()) + "x" + std::to_string(display->Height());
    const hud_layout::Report report = hud_layout::Check(*gui);
    for (const std::string& p : report.problems)
        Debug::LogError(std::string(kLogPrefix) + "layout " + screen + ": " + p);
    if (report.problems.empty())
        Log("layout " + screen + ": " + std::to_string(report.parts.size()) + " parts, none overlaps");
}

// Reads the flag and clears it in one step, so one request is answered once: after TakeTurbo is
// set, the first call returns true and the next one false.
bool HudRoadRace::ConsumeTakeTurbo() {
    const bool was = TakeTurbo;
    TakeTurbo = false;
    return was;
}

int HudRoadRace::MissionCount(Progress::MissionType type) const {
    return tally.MissionCount(type);
}

void HudRoadRace::SetMissionRubyGated(int rubies) {
    tally.MissionRubyGated = rubies;
}

void HudRoadRace::SetMissionCurrentDistance(int distance) {
    tally.MissionCurrentDistance = distance;
}

// Switches the health module off; with no car, or once it has gone, the call does nothing.
void HudRoadRace::SetCarAnDeath() {
    if (Car2DHealthModuleBase* h = car.health.Get()) h->moduleEnabled(false);
}

void HudRoadRace::ShowWinWindowMissions() {
    Log("mission won");
}

// Registers the builder under the name that the pause window's restart also loads, so both must
// keep using kScene.
void RegisterHudRoad(SceneManager& scenes) {
    scenes.Register(kScene, BuildHudRoad);
}
