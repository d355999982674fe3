/*
 * Runs the race's side of a run: it wires the player's car, the HUD and the tally together and
 * turns pickups, kills and distance into rubies, messages and records. Awake installs the object
 * behind four call interfaces, then Init stores the references and SetUp subscribes handlers
 * before the first StartRace. Rubies travel by event: a raise reaches the matching Set method,
 * which adds to the tally and redraws the HUD total. The car and HUD references may be empty, so
 * methods test them before use. Pause, finish and game over go to flow_.
 */
#include "race/RaceLogic.hpp"

#include <cmath>
#include <string>

#include "core/Counters.hpp"
#include "core/Game.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/render/Camera.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "services/games/GameCenter.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace {

using State = Game::gameState;

bool ArenaRun() {
    return Progress::shop().endlessLevel;
}

bool MissionRun() {
    return Progress::shop().MissionLevel;
}

}  // namespace

RaceLogic::RaceLogic() : hud_(*this), flow_(*this), levels_(*this) {}

std::string RaceLogic::GalleryScene() {
    return Game::GalleryScene();
}

void RaceLogic::Awake() {
    // The vehicles, the streaming, the HUD and the Back key reach the race through their own doors.
    RaceCalls::Install(*this);
    RaceLogicCalls::Install(*this);
    RaceHudCalls::Install(*this);
    RacePauseCalls::Install(*this);
}

void RaceLogic::OnDestroy() {
    Audio::StopBackgroundMusic();
    // The race's pause ends with the race: a paused race or a result window left for the menu must
    // not leave the game's clock standing.
    engine::Time::SetTimeScale(1.0f);
}

// --- set-up --------------------------------------------------------------------------------------

void RaceLogic::Init(RaceManager& r, Car2DController& c, GuiContainer& g, CarFollow& f, int lev, int pck) {
    race = engine::Ref<RaceManager>(r);
    car = engine::Ref<Car2DController>(c);
    gui = engine::Ref<GuiContainer>(g);
    follow = engine::Ref<CarFollow>(f);
    level = lev;
    pack = pck;
    SetUp();
}

// The order matters: the car is switched on and initialised before the HUD binds to it, and the
// handlers are in place before StartRace, so nothing raised by the run is missed.
void RaceLogic::SetUp() {
    Progress::Shop& shop = Progress::shop();
    Car2DController& c = *car;
    c.Owner().SetActive(true);
    c.Init(shop.Car());
    carNum = shop.activeCar;
    Cars.emplace_back(c);
    SuperBonusesManager& bonuses = SuperBonusesManager::instance();
    // The window actions hold this reference and test it when they run, so a button pressed after
    // the controller is gone does nothing.
    const engine::Ref<RaceLogic> self(*this);
    hud_.Bind(*gui,
              {[self](int window) {
                   if (self) self->flow_.NextFromWindow(window);
               },
               [self] {
                   if (self) self->flow_.LevelsFromWindow();
               },
               [self](int window) {
                   if (self) self->flow_.WheelFromWindow(window);
               },
               [self](int window) {
                   if (self) self->flow_.ShopFromWindow(window);
               },
               [self](int window) {
                   if (self) self->flow_.RestartFromWindow(window);
               }},
              engine::Call(*this, &RaceLogic::PauseRace), bonuses);
    hud_.BindCar(c);
    // After the car's set-up: the tutorial empties the turbo gauge the set-up filled.
    if (TutorialGUI* hint = gui->interface_tutorial.Get()) TutorialRace::CreateTutorial(c, *hint);
    WatchDeath(c);
    race->onFinish.Add(*this, engine::Call(*this, &RaceLogic::OnFinish));
    OnRubinsCollect.Add(*this, [this](int n, bool save) { SetRubins(n, save); });
    OnRubinsAICollect.Add(*this, [this](int n, bool save) { SetRubinsAI(n, save); });
    OnRubinsBonusCollect.Add(*this, [this](int n, bool save) { SetRubinsBonus(n, save); });
    // The bonuses aim at the roster's own list, which they share.
    if (engine::Camera* camera = engine::Camera::Main()) bonuses.Init(camera->Owner(), roster.activeAIs);
    shop.Car().id = shop.activeCar;
    StartRace();
}

// Call it once for each car built: it adds a handler and removes none.
void RaceLogic::WatchDeath(Car2DController& c) {
    c.OnDie.Add(*this, engine::Call(*this, &RaceLogic::OnDie));
}

// --- pickups, kills, rubies ----------------------------------------------------------------------

void RaceLogic::Say(Words word) const {
    // Without a HUD or its messenger the word is dropped silently.
    if (const GuiContainer* hud = gui.Get()) {
        if (GUIInterfaceMessage* m = hud->interface_messanger.Get()) m->AnimateWithText(word);
    }
}

void RaceLogic::Collect(enItem item, int amount) {
    Car2DController* c = car.Get();
    // With no car the whole pickup is ignored, its rubies and messages included.
    if (!c) return;
    // What a pickup does to the car is the car's; the race pays rubies, cheers and keeps count.
    if (const std::optional<bool> stopped = c->TakePickup(item, amount)) TakeTurbo = *stopped;
    switch (item) {
        case enItem::Rubin:
            Audio::PlayAsync("bns_rubi_pickup_sn");
            // The tally is not touched here: the handler added in SetUp adds the amount and
            // refreshes the HUD.
            OnRubinsCollect.Raise(amount, false);
            break;
        case enItem::Health:
        case enItem::Nitro:
        case enItem::Rocket:
            break;
        case enItem::Flip:
            Say(engine::Random::Range(0, 2) == 0 ? Words::wow : Words::awesome);
            GameCenter::OnFlip();
            break;
        case enItem::Cloud:
        case enItem::Metor:
        case enItem::Freeze:
        case enItem::Enigma: {
            // The subtraction needs the four items to be consecutive in the enum and in the order
            // of kWords: Cloud gives 0 and thunder, Enigma gives 3 and enigma. A reordered enum
            // would pick the wrong bonus and word.
            const int bonus = static_cast<int>(item) - static_cast<int>(enItem::Cloud);
            SuperBonusesManager::instance().ActiveBonus(bonus);
            constexpr Words kWords[] = {Words::thunder, Words::meteor, Words::iceage, Words::enigma};
            Say(kWords[bonus]);
            break;
        }
        case enItem::Ticket:
            // The ticket itself is recorded by CollectTicket; this is its one-time hint.
            if (GuiContainer* hud = gui.Get(); hud && hud->interface_tutorial)
                hud->interface_tutorial->ShowTicketsTutorial();
            break;
        default:
            engine::Debug::LogWarning("Unknown CollectibleItem type.");
            break;
    }
}

void RaceLogic::CollectTicket(int x) {
    Progress::Levels& levels = Progress::levels();
    auto& tickets = levels.Pack(levels.active_pack).Level(levels.active_level).tickets;
    // The level's tickets are kept as one text joined by bars: with "3" stored, collecting 5 gives
    // "3|5", while an absent or empty list becomes just "5".
    const std::string listed = tickets.value_or("");
    tickets = listed.empty() ? std::to_string(x) : listed + "|" + std::to_string(x);
    // Only the HUD itself is tested, so one that exists must have its info bars.
    if (GuiContainer* hud = gui.Get()) hud->interface_CarInfoBars->AddTicket();
    Audio::Play("bns_health_man_01_sn");
    // Two counts rise together: the one kept with the player's progress and the one of this run.
    AddSaturated(levels.tickets, 1);
    AddSaturated(tally.tickets, 1);
    GameCenter::OnBoxCollect();
}

// Shows the sum of all sources, so each of the three Set methods below ends here.
void RaceLogic::ShowRubies() const {
    if (const GuiContainer* hud = gui.Get()) hud->interface_CarInfoBars->SetRubins(tally.Total());
}

// Despite the name, n is added to the count, not stored in its place; the save flag is ignored.
void RaceLogic::SetRubins(int n, bool /*save*/) {
    tally.AddRubins(n);
    ShowRubies();
}

void RaceLogic::SetRubinsAI(int n, bool /*save*/) {
    tally.AddRubinsAI(n);
    ShowRubies();
}

void RaceLogic::SetRubinsBonus(int n, bool /*save*/) {
    tally.AddRubinsBonus(n);
    ShowRubies();
}

void RaceLogic::onAIKilled(int type, Car2DAIController& controller) {
    ++tally.MissionEnemyKilledInLev;
    OnRubinsAICollect.Raise(game_rules::KillReward(pack, type), false);
    // This picks the pointer overload, which only takes the enemy off the roster and pays nothing.
    onAIKilled(&controller);
    if (game_rules::IsBoss(type)) {
        Say(Words::bosskiller);
        GameCenter::OnBossDestroy(pack);
        // A boss leaves here, so it never counts towards a multi-kill.
        return;
    }
    ++EnemiesKilledPerDT;
    // One window runs at a time: a kill inside it only raises the counter and does not extend the
    // time.
    if (!checkingEnemies.IsRunning()) checkingEnemies = StartCoroutine(CheckEnemies());
    GameCenter::OnDestroyEnemy();
}

void RaceLogic::onAIKilled(Car2DAIController* controller) {
    if (controller) AILeft(*controller);
}

void RaceLogic::AILeft(Car2DAIController& enemy) {
    roster.Remove(enemy, Cars);
}

// Waits for a second kill within kMultiKillSeconds. With frames of 0.1 s the counter is tested at
// 0.2, 0.1 and 0.0 before the window closes. A second kill cheers, clears the counter and ends the
// routine, so the next kill opens a new window.
engine::Routine RaceLogic::CheckEnemies() {
    float t = kMultiKillSeconds;
    while (t >= 0.0f) {
        if (EnemiesKilledPerDT >= 2) {
            Say(Words::yourock);
            EnemiesKilledPerDT = 0;
            co_return;
        }
        t -= engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    // Reached only when no second kill came: a lone kill still earns a cheer if the car is below a
    // tenth of its health. 9 of 100 qualifies, 10 does not; the test of MaxValue avoids a division
    // by zero.
    if (Car2DController* c = car.Get()) {
        const Barrel& health = c->HealthModule()._Barrel();
        if (health.MaxValue > 0.0f && health.Value() / health.MaxValue < 0.1f) {
            constexpr Words kWords[] = {Words::wow, Words::yumyum, Words::awesome};
            // The index relies on the upper bound being exclusive, giving 0 to 2.
            Say(kWords[engine::Random::Range(0, 3)]);
        }
    }
    // Clears the lone kill so that it cannot pair with one in a later window.
    EnemiesKilledPerDT = 0;
}

void RaceLogic::InitAI(Car2DAIController& controller, int kind) {
    controller.Owner().SetActive(true);
    controller.constructor().SetCar(kind);
    Car2DController* c = car.Get();
    if (!c) {
        const engine::Ref<Car2DAIController> ref(controller);
        // The queued call runs InitAI again from the top with the same kind. It holds a reference,
        // not the enemy itself, so one destroyed while waiting is skipped.
        roster.Wait([this, ref, kind] {
            if (Car2DAIController* e = ref.Get()) InitAI(*e, kind);
        });
        // Until then the enemy is set up without a target.
        controller.Init(nullptr);
        return;
    }
    const GuiContainer* hud = gui.Get();
    // The position bar is optional; the roster gets null when there is none.
    roster.Add(controller, *c, hud ? hud->interface_PositionBar.Get() : nullptr);
}

// The sign is kept: 5 takes 5 health, while -5 would pass +5 to the health module.
void RaceLogic::EatMainCar(float damage) {
    if (Car2DController* c = car.Get()) c->HealthModule().ChangeHealth(-damage);
}

void RaceLogic::HitMainCar(float damage) {
    // The sign is dropped, so 5 and -5 both take 5 health.
    if (Car2DController* c = car.Get()) c->HealthModule().ChangeHealth(-std::abs(damage));
}

// --- the arena step ------------------------------------------------------------------------------

void RaceLogic::Update() {
    const Car2DController* c = car.Get();
    // A mission run is left out even when the endless flag is also set.
    if (MissionRun() || !c || !ArenaRun()) return;
    const float x = c->GetTransform().LocalPosition().x;
    Progress::Levels& levels = Progress::levels();
    float* best[] = {&levels.BestScoreArena1, &levels.BestScoreArena2, &levels.BestScoreArena3,
                     &levels.BestScoreArena4};
    const int p = levels.active_pack;
    // The record follows the car while it drives, so a run that ends early keeps its distance.
    // IsPack guards the index: pack 1 writes best[0].
    if (game_rules::IsPack(p) && x > *best[p - 1]) *best[p - 1] = x;
    const State s = Game::p_currentState;
    // The car stays beyond the end afterwards, so the state test keeps GameOver from being called
    // again on later frames.
    if (x > kArenaEnd && s != State::Finish && s != State::Fortune && s != State::Shop) GameOver();
}

// --- what the vehicles and the HUD read ----------------------------------------------------------

bool RaceLogic::isStarted() const {
    const RaceManager* r = race.Get();
    return r && r->isStarted;
}

engine::SceneObject* RaceLogic::p_car() const {
    Car2DController* c = car.Get();
    return c ? &c->Owner() : nullptr;
}

bool RaceLogic::ConsumeTakeTurbo() {
    // Reads and clears in one step, so one stopped turbo suppresses a single turbo-off.
    return std::exchange(TakeTurbo, false);
}

void RaceLogic::SetCarAnDeath() {
    if (Car2DController* c = car.Get()) c->AnDeath = true;
}

float RaceLogic::CarDistance() const {
    const Car2DController* c = car.Get();
    // The same local x that Update measures arena records by; 0 without a car.
    return c ? c->GetTransform().LocalPosition().x : 0.0f;
}
