#include "race/RaceLogic.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Counters.hpp"
#include "core/Game.hpp"
#include "core/GameBase.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/QuitGame.hpp"
#include "core/Utilities.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/render/Camera.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/BoostTimer.hpp"
#include "race/hud/BoosterOffer.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIColorTint.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GUIPause.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GUIStartCouner.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "race/hud/SecondCarWindows.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "race/level/LevelBuilder.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/games/GameCenter.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/SpaceTrashGenerator.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace {

using State = Game::gameState;
using game_rules::RunKind;

constexpr const char* kRaceScene = "Race";
constexpr const char* kCarTemplate = "Car_Player_";

std::string CarTemplate(int id) {
    return kCarTemplate + std::to_string(id);
}

template <class T>
std::function<void()> Call(T& target, void (T::*fn)()) {
    const engine::Ref<T> ref(target);
    return [ref, fn] {
        if (T* t = ref.Get()) (t->*fn)();
    };
}

/// The rubies of the run, held at the int limits: the pickups', the kills' and, when `bonus`, the
/// finish bonus.
int RunRubies(const RaceManager& r, bool bonus) {
    return SaturatingAdd(SaturatingAdd(r.Rubins, r.RubinsAI), bonus ? r.RubinsBonus : 0);
}

/// "{pack}_{level}", the analytics label of a run.
std::string RunLabel(int pack, int level) {
    return std::to_string(pack) + "_" + std::to_string(level);
}

bool ArenaRun() {
    return Progress::shop().endlessLevel;
}

bool MissionRun() {
    return Progress::shop().MissionLevel;
}

}  // namespace

// --- the singleton -------------------------------------------------------------------------------

std::string RaceLogic::GalleryScene() {
    return Game::GalleryScene();
}

void RaceLogic::Awake() {
    // The vehicles, the streaming and the HUD reach the race through their own doors.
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

// --- set-up and wiring ---------------------------------------------------------------------------

void RaceLogic::Init(RaceManager& r, Car2DController& c, GuiContainer& g, CarFollow& f, int lev, int pck) {
    race = engine::Ref<RaceManager>(r);
    car = engine::Ref<Car2DController>(c);
    gui = engine::Ref<GuiContainer>(g);
    follow = engine::Ref<CarFollow>(f);
    level = lev;
    pack = pck;
    SetUp();
}

void RaceLogic::SetUp() {
    Progress::Shop& shop = Progress::shop();
    Car2DController& c = *car;
    c.Owner().SetActive(true);
    c.Init(shop.Car());
    carNum = shop.activeCar;
    Cars.emplace_back(c);
    WireHud(*gui);
    dieHandler_ = c.OnDie.Add(*this, Call(*this, &RaceLogic::OnDie));
    race->onFinish.Add(*this, Call(*this, &RaceLogic::OnFinish));
    OnRubinsCollect.Add(*this, [this](int n, bool save) { SetRubins(n, save); });
    OnRubinsAICollect.Add(*this, [this](int n, bool save) { SetRubinsAI(n, save); });
    OnRubinsBonusCollect.Add(*this, [this](int n, bool save) { SetRubinsBonus(n, save); });
    if (engine::Camera* camera = engine::Camera::Main()) {
        // The bonuses see the tally's own list; both live and die with the race scene.
        SuperBonusesManager::instance().Init(camera->Owner(),
                                             SharedEnemyList(SharedEnemyList{}, &race->activeAIs));
    }
    shop.Car().id = shop.activeCar;
    StartRace();
}

void RaceLogic::WireCar(Car2DController& c) {
    GuiContainer* hud = gui.Get();
    if (!hud) return;
    const engine::Ref<GuiContainer> g(*hud);
    c.SetCallbackControll(
        [g](bool on) {
            if (g) g->interface_Controlls->SetTurboButtonState(on);
        },
        [g](bool on) {
            if (g) g->interface_Controlls->SetBombButtonState(on);
        });
    GUICarInfoFields& bars = *hud->interface_CarInfoBars;
    bars.ChangeRocketCount(c.BombModule()._Barrel().Value());
    const engine::Ref<GUICarInfoFields> b(bars);
    // A car swapped back in was wired before: one handler each, however often it comes back.
    c.OnHeathChanged.RemoveOwner(*this);
    c.OnTurboChanged.RemoveOwner(*this);
    c.OnWeaponChanged.RemoveOwner(*this);
    c.OnBoostHealthChanged.RemoveOwner(*this);
    c.OnBoostTurboChanged.RemoveOwner(*this);
    c.OnHeathChanged.Add(*this, [b](float v) {
        if (b) b->ChangeHealthBar(v);
    });
    c.OnTurboChanged.Add(*this, [b](float v) {
        if (b) b->ChangeTurboBar(v);
    });
    c.OnWeaponChanged.Add(*this, [b](float v) {
        if (b) b->ChangeRocketCount(v);
    });
    c.OnBoostHealthChanged.Add(*this, [b](float v) {
        if (b) b->ChangeBoostHealthBar(v);
    });
    c.OnBoostTurboChanged.Add(*this, [b](float v) {
        if (b) b->ChangeBoostTurboBar(v);
    });
}

void RaceLogic::WireHud(GuiContainer& hud) {
    // The result windows' actions: next level, levels, wheel, garage, restart.
    for (int w = 0; w < 2; ++w) {
        GUIFinishWindow* window = w == 0 ? hud.windows_finish.Get() : hud.windows_finish_arena.Get();
        if (!window) continue;
        const engine::Ref<RaceLogic> self(*this);
        const bool arena = w == 1;
        window->Init(
            [self, arena] {
                if (self) self->NextFromWindow(arena);
            },
            [self] {
                if (self) self->LevelsFromWindow();
            },
            [self, w] {
                if (self) self->WheelFromWindow(w);
            },
            [self, w] {
                if (self) self->ShopFromWindow(w);
            },
            [self, w] {
                if (self) self->RestartFromWindow(w);
            });
    }
    if (GUIGameOverWindow* over = hud.windows_gameover.Get()) {
        const engine::Ref<RaceLogic> self(*this);
        over->Init(
            [self] {
                if (self) self->RestartFromWindow(2);
            },
            [self] {
                if (self) self->LevelsFromWindow();
            },
            [self] {
                if (self) self->WheelFromWindow(2);
            },
            [self] {
                if (self) self->ShopFromWindow(2);
            });
    }
    hud.interface_BoostTimer->Init(*hud.interface_ColorTint);
    WireCar(*car);
    InstallControls(hud);
    // After the car's set-up: the tutorial empties the turbo gauge the set-up filled.
    if (TutorialGUI* hint = hud.interface_tutorial.Get()) TutorialRace::CreateTutorial(*car, *hint);
}

void RaceLogic::InstallControls(GuiContainer& hud) {
    // The actions read the current car when they run, so they follow a car exchange.
    const engine::Ref<RaceLogic> self(*this);
    // A press also tells the first-race tutorial (read when it happens: a level load replaces it),
    // before the control acts: the first bomb fired changes the bomb count, which brings the fire
    // step on, and the same press must not close it again unseen.
    const auto tilt = [self](float direction) {
        return [self, direction] {
            if (TutorialRace* t = TutorialRace::instance.Get(); t && direction != 0.0f) t->OnRotationPress();
            if (Car2DController* c = self ? self->car.Get() : nullptr) c->rotationUse = direction;
        };
    };
    const auto turbo = [self](bool on) {
        return [self, on] {
            if (TutorialRace* t = TutorialRace::instance.Get(); t && on) t->OnTurboPress();
            if (Car2DController* c = self ? self->car.Get() : nullptr) c->turboUse = on;
        };
    };
    hud.interface_Controlls->InitControlls(
        tilt(-1.0f), tilt(1.0f), tilt(0.0f), turbo(true), turbo(false),
        [self] {
            if (TutorialRace* t = TutorialRace::instance.Get()) t->OnBombPress();
            if (Car2DController* c = self ? self->car.Get() : nullptr) c->Fire();
        },
        Call(*this, &RaceLogic::PauseRace));
}

// --- a run's beginning ---------------------------------------------------------------------------

void RaceLogic::ResetMissionCounters() {
    MissionEnemyKilledInLev = 0;
    MissionFrontFlip_ = 0;
    MissionBackFlip_ = 0;
    MissionRubyGated = 0;
    MissionCurrentDistance = 0;
}

void RaceLogic::StartRace() {
    GuiContainer* hud = gui.Get();
    Car2DController* c = car.Get();
    if (!hud || !c) return;
    runEnded_ = false;
    ResetMissionCounters();
    Pool::instance().Stop();
    SuperBonusesManager::instance().Stop();
    hud->interface_Controlls->SetTurboButtonState(false);
    hud->interface_Controlls->SetBombButtonState(false);
    for (const auto& setUp : std::exchange(NonInitedAI, {})) setUp();
    c->isKinematic(false);
    c->EngineModule().Break(true);
    c->Enabled(false);
    if (CarFollow* f = follow.Get()) f->StartFollow(c->Owner());
    SpaceTrashGenerator::instance().RefreshTrash();
    const Progress::Levels& levels = Progress::levels();
    if (levels.active_level == 1 && levels.active_pack == 1) {
        hud->interface_Boosters->startRace = true;
    } else {
        ShowPreRaceBoosts();
    }
    GUICarInfoFields& bars = *hud->interface_CarInfoBars;
    bars.SetBombIcon(Progress::shop().Car().weaponActLev);
    const std::string tickets = Progress::levels().Pack(pack).Level(level).tickets.value_or("");
    bars.CheckTickets(
        tickets.empty() ? 0 : static_cast<int>(std::count(tickets.begin(), tickets.end(), '|')) + 1);
    // Started after the offer, so that in the frame of Play the panel sees its flag before this
    // wait takes it.
    StopCoroutine("WaitForStart");
    StartCoroutine(WaitForStart(), "WaitForStart");
}

void RaceLogic::ShowPreRaceBoosts() {
    Car2DController& c = *car;
    BoosterOffer::Car offer;
    offer.turboMax = c.TurboModule()._Barrel().MaxValue;
    offer.healthMax = c.HealthModule()._Barrel().MaxValue;
    const engine::Ref<Car2DController> ref(c);
    offer.addExtraTurbo = [ref](float percent) {
        if (ref) ref->AddExtraTurbo(percent);
    };
    offer.addExtraHealth = [ref](float percent) {
        if (ref) ref->AddExtraHealth(percent);
    };
    BoosterOffer::ShowPreRaceBoosts(*gui, std::move(offer));
}

engine::Routine RaceLogic::WaitForStart() {
    Audio::StopBackgroundMusic();
    const engine::Ref<GuiContainer> hud = gui;
    while (hud && !hud->interface_Boosters->startRace) {
        Game::OnStateChange(State::PreRace);
        Game::p_currentState = State::PreRace;
        Audio::StopBackgroundMusic();
        hud->interface_CarInfoBars->Hide();
        if (engine::SceneObject* b = hud->interface_Controlls->topLeftBtn.Get()) b->SetActive(false);
        co_await engine::NextFrame{};
    }
    if (!hud) co_return;
    hud->interface_Boosters->startRace = false;
    const auto labelHidden = [hud] {
        const TutorialGUI* t = hud ? hud->interface_tutorial.Get() : nullptr;
        const engine::SceneObject* label = t ? t->labelBoosters.Get() : nullptr;
        return !label || !label->ActiveInHierarchy();
    };
    const Progress::Levels& levels = Progress::levels();
    const bool secondLevel = levels.active_level == 2 && levels.active_pack == 1;
    if (secondLevel && labelHidden()) {
        while (chek) {
            if (labelHidden()) chek = false;
            co_await engine::NextFrame{};
        }
    } else {
        while (chek) {
            if (labelHidden()) chek = false;
            co_await engine::NextFrame{};
        }
        while (Game::p_currentState != State::PreRace) {
            const GUIBoosters* b = hud ? hud->interface_Boosters.Get() : nullptr;
            if (labelHidden() && b && b->tutorialHealthTapped && b->tutorialTurboTapped)
                Game::OnStateChange(State::PreRace);
            co_await engine::NextFrame{};
        }
    }
    if (!hud) co_return;
    hud->interface_CarInfoBars->Show();
    Audio::PlayBackgroundMusicRandom({"music_gameplay1", "music_gameplay2"});
    Audio::Play("gfx_gamestart_02_sn");
    hud->interface_StartCouner->StartCounting(Utilities::LevelNumberGlobal(level, pack), 3,
                                              Call(*this, &RaceLogic::Go));
}

void RaceLogic::Go() {
    RaceManager* r = race.Get();
    Car2DController* c = car.Get();
    if (!r || !c) return;
    r->StartRace();
    Game::OnStateChange(State::Race);
    c->Enabled(true);
    c->EngineModule().Break(false);
    engine::Time::SetTimeScale(1.0f);
    Audio::Play("gfx_gamestart_01_sn");
    engine::Debug::Log("Race " + RunLabel(pack, level) + " started with " +
                       std::to_string(GameEnergyLogic::GetEnergy()) + " fuel");
    if (GuiContainer* hud = gui.Get()) {
        const engine::SceneObject* finish = r->finish.Get();
        hud->interface_PositionBar->SetProgressBar(c->Owner(), 0.0f,
                                                   finish ? finish->GetTransform().Position().x : 0.0f);
    }
    GameCenter::OnStartLevel();
}

// --- pause ---------------------------------------------------------------------------------------

void RaceLogic::PauseRace() {
    GuiContainer* hud = gui.Get();
    if (!hud || Game::p_currentState == State::Finish) return;
    Game::OnStateChange(State::PausedRace);
    const Progress::Settings& settings = Progress::settings();
    const engine::Ref<RaceLogic> self(*this);
    hud->windows_pause->Show(
        std::to_string(Utilities::LevelNumberGlobal(level, pack)), Call(*this, &RaceLogic::ResumeRace),
        [self] {
            RaceLogic* r = self.Get();
            GuiContainer* g = r ? r->gui.Get() : nullptr;
            if (!g) return;
            if (ArenaRun()) GameEnergyLogic::SetStartCost(RunKind::Arena);
            if (!GameEnergyLogic::isEnoughForRace()) {
                RaceShopHooks::ShowBuyCanvasWindow(false);
                return;
            }
            g->windows_pause->Hide();
            g->interface_Controlls->Show();
            g->interface_CarInfoBars->Show();
            Game::OnStateChange(State::PreRace);
            r->Restart();
        },
        [] { Game::LoadLevel(GalleryScene()); },
        [] {
            Audio::soundEnabled(!Audio::soundEnabled());
            Progress::settings().isSound = Audio::soundEnabled();
        },
        [] {
            Audio::musicEnabled(!Audio::musicEnabled());
            // Switched on in the pause: the music waits for the race to go on.
            if (Audio::musicEnabled()) Audio::PauseBackgroundMusic();
            Progress::settings().isMusic = Audio::musicEnabled();
        },
        settings.isSound, settings.isMusic);
    hud->interface_Controlls->Hide();
    hud->interface_CarInfoBars->Hide();
}

void RaceLogic::ResumeRace() {
    GuiContainer* hud = gui.Get();
    if (!hud) return;
    hud->windows_pause->Hide();
    hud->interface_Controlls->Show();
    hud->interface_CarInfoBars->Show();
    Game::OnStateChange(State::PrevState);
}

void RaceLogic::OnApplicationPause(bool paused) {
    if (paused) return;
    const State s = Game::p_currentState;
    if ((s == State::Race || s == State::PreRace) && !AdvertWrapper::AdvertRevive) PauseRace();
}

// --- pickups, kills, rubies ----------------------------------------------------------------------

void RaceLogic::Say(Words word) const {
    if (const GuiContainer* hud = gui.Get()) {
        if (GUIInterfaceMessage* m = hud->interface_messanger.Get()) m->AnimateWithText(word);
    }
}

void RaceLogic::Collect(enItem item, int amount) {
    Car2DController* c = car.Get();
    if (!c) return;
    engine::Transform& at = c->GetTransform();
    switch (item) {
        case enItem::Rubin:
            Audio::PlayAsync("bns_rubi_pickup_sn");
            OnRubinsCollect.Raise(amount, false);
            break;
        case enItem::Health:
            c->HealthModule().IncreaseHealth(static_cast<float>(amount));
            Audio::PlayAsync("bns_health_pickup_sn");
            Pool::Animate(Pool::Bonus::health, at);
            break;
        case enItem::Nitro:
            if (c->TurboModule()._Barrel().Value() < 0.5f) {
                // The flag tells the turbo button that its stop was sent here: only a turbo that
                // was in use is stopped, or the next tap's release would keep a fresh turbo on.
                TakeTurbo = c->turboUse;
                c->TurboModule().isUsed = false;
                c->turboUse = false;
            }
            c->TurboModule().Increase(static_cast<float>(amount));
            Audio::PlayAsync("bns_turbo_pickup_sn");
            Pool::Animate(Pool::Bonus::turbo, at);
            break;
        case enItem::Rocket:
            Audio::PlayAsync("bns_bomb_pickup_sn");
            Pool::Animate(Pool::Bonus::bomb, at);
            c->BombModule().Increase(amount);
            break;
        case enItem::Flip:
            Audio::PlayAsync("bns_turbo_pickup_sn");
            Pool::Animate(Pool::Bonus::flip, at);
            c->TurboModule().Increase(static_cast<float>(amount));
            Say(engine::Random::Range(0, 2) == 0 ? Words::wow : Words::awesome);
            GameCenter::OnFlip();
            break;
        case enItem::Cloud:
        case enItem::Metor:
        case enItem::Freeze:
        case enItem::Enigma: {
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
    const std::string listed = tickets.value_or("");
    tickets = listed.empty() ? std::to_string(x) : listed + "|" + std::to_string(x);
    if (GuiContainer* hud = gui.Get()) hud->interface_CarInfoBars->AddTicket();
    Audio::Play("bns_health_man_01_sn");
    AddSaturated(levels.tickets, 1);
    GameCenter::OnBoxCollect();
}

void RaceLogic::ShowRubies(int sum) const {
    if (const GuiContainer* hud = gui.Get()) hud->interface_CarInfoBars->SetRubins(sum);
}

void RaceLogic::SetRubins(int n, bool /*save*/) {
    RaceManager& r = *race;
    AddSaturated(r.Rubins, n);
    ShowRubies(RunRubies(r, true));
}

void RaceLogic::SetRubinsAI(int n, bool /*save*/) {
    RaceManager& r = *race;
    AddSaturated(r.RubinsAI, game_rules::KillRubies(n));
    ShowRubies(RunRubies(r, true));
}

void RaceLogic::SetRubinsBonus(int n, bool /*save*/) {
    RaceManager& r = *race;
    AddSaturated(r.RubinsBonus, game_rules::BonusRubies(n));
    ShowRubies(RunRubies(r, true));
}

void RaceLogic::onAIKilled(int type, Car2DAIController& controller) {
    ++MissionEnemyKilledInLev;
    OnRubinsAICollect.Raise(game_rules::KillReward(pack, type), false);
    onAIKilled(&controller);
    if (game_rules::IsBoss(type)) {
        Say(Words::bosskiller);
        GameCenter::OnBossDestroy(pack);
        return;
    }
    ++EnemiesKilledPerDT;
    if (!checkingEnemies.IsRunning()) checkingEnemies = StartCoroutine(CheckEnemies());
    GameCenter::OnDestroyEnemy();
}

void RaceLogic::onAIKilled(Car2DAIController* controller) {
    if (controller) AILeft(*controller);
}

void RaceLogic::AILeft(Car2DAIController& enemy) {
    if (RaceManager* r = race.Get()) {
        std::erase_if(r->activeAIs,
                      [&enemy](const engine::Ref<Car2DAIController>& e) { return !e || e.Get() == &enemy; });
    }
    // Made a target of the weapons of the car then racing, which may have been exchanged since.
    std::vector<Car2DWeaponModuleBase*> weapons;
    for (const auto& ref : Cars) {
        if (Car2DController* c = ref.Get())
            c->Owner().GetComponentsInChildren<Car2DWeaponModuleBase>(weapons, true);
    }
    for (Car2DWeaponModuleBase* w : weapons) w->RemoveTarget(enemy.Owner());
}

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
    if (const Car2DController* c = car.Get()) {
        const Barrel& health = const_cast<Car2DController*>(c)->HealthModule()._Barrel();
        if (health.MaxValue > 0.0f && health.Value() / health.MaxValue < 0.1f) {
            constexpr Words kWords[] = {Words::wow, Words::yumyum, Words::awesome};
            Say(kWords[engine::Random::Range(0, 3)]);
        }
    }
    EnemiesKilledPerDT = 0;
}

void RaceLogic::InitAI(Car2DAIController& controller, int kind) {
    controller.Owner().SetActive(true);
    controller.constructor().SetCar(kind);
    Car2DController* c = car.Get();
    if (!c) {
        const engine::Ref<Car2DAIController> ref(controller);
        NonInitedAI.emplace_back([this, ref, kind] {
            if (Car2DAIController* e = ref.Get()) InitAI(*e, kind);
        });
        controller.Init(nullptr);
        return;
    }
    controller.Init(&c->GetTransform());
    RaceManager* r = race.Get();
    // A pooled car handed over again is listed once, and is one target of each weapon once.
    const bool listed = r && std::any_of(r->activeAIs.begin(), r->activeAIs.end(),
                                         [&controller](const auto& e) { return e.Get() == &controller; });
    if (listed) return;
    std::vector<Car2DWeaponModuleBase*> weapons;
    c->Owner().GetComponentsInChildren<Car2DWeaponModuleBase>(weapons);
    for (Car2DWeaponModuleBase* w : weapons) w->AddTarget(controller.Owner());
    if (GuiContainer* hud = gui.Get()) hud->interface_PositionBar->InitAIs(&controller.Owner());
    if (r) r->activeAIs.emplace_back(controller);
}

void RaceLogic::EatMainCar(float damage) {
    if (Car2DController* c = car.Get()) c->HealthModule().ChangeHealth(-damage);
}

void RaceLogic::HitMainCar(float damage) {
    if (Car2DController* c = car.Get()) c->HealthModule().ChangeHealth(-std::abs(damage));
}

void RaceLogic::SetRegarger(bool active) {
    GuiContainer* hud = gui.Get();
    if (!hud) return;
    const engine::Ref<RaceLogic> self(*this);
    hud->interface_CarInfoBars->SetActiveRecharger(active, [self] {
        if (Car2DController* c = self ? self->car.Get() : nullptr) c->BombModule().Increase(1);
    });
}

void RaceLogic::StartTimer(float seconds, std::string_view name) {
    if (GuiContainer* hud = gui.Get()) hud->interface_BoostTimer->StartTimer(seconds, name);
}

void RaceLogic::StopTimer() {
    if (GuiContainer* hud = gui.Get()) hud->interface_BoostTimer->Stop();
}

// --- the arena step ------------------------------------------------------------------------------

void RaceLogic::Update() {
    const Car2DController* c = car.Get();
    if (MissionRun() || !c || !ArenaRun()) return;
    const float x = c->GetTransform().LocalPosition().x;
    Progress::Levels& levels = Progress::levels();
    float* best[] = {&levels.BestScoreArena1, &levels.BestScoreArena2, &levels.BestScoreArena3,
                     &levels.BestScoreArena4};
    const int p = levels.active_pack;
    if (game_rules::IsPack(p) && x > *best[p - 1]) *best[p - 1] = x;
    const State s = Game::p_currentState;
    if (x > kArenaEnd && s != State::Finish && s != State::Fortune && s != State::Shop) GameOver();
}

// --- death and revive ----------------------------------------------------------------------------

void RaceLogic::OnDie() {
    // A death after the finish or the game over changes nothing: the run was paid already.
    if (Game::p_currentState != State::Race) return;
    StopCoroutine(OnDieCoroutine);
    const bool offer = !isRestoreBoostWasShowed_ && Progress::shop().restoreBoost > 0;
    OnDieCoroutine = StartCoroutine(AfterDeath(offer));
    isRestoreBoostWasShowed_ = true;
}

engine::Routine RaceLogic::AfterDeath(bool offer) {
    co_await engine::WaitSeconds{kDeathDelay};
    if (offer) {
        ShowRestoreBoost();
    } else {
        GameOver();
    }
}

void RaceLogic::ShowRestoreBoost() {
    GuiContainer* hud = gui.Get();
    if (!hud) return;
    const engine::Ref<RaceLogic> self(*this);
    BoosterOffer::ShowRestoreBoost(*hud, level, pack,
                                   {[self] {
                                        if (self) self->GameContinue();
                                    },
                                    [self] {
                                        if (self && !self->isCoinsBuyMenuShowed) self->GameOver();
                                    }});
}

void RaceLogic::GameContinue() {
    Game::OnStateChange(State::Race);
    if (Car2DController* c = car.Get()) c->Respawn(Progress::shop().Car());
}

// --- finish and game over ------------------------------------------------------------------------

void RaceLogic::KillActiveEnemies() {
    RaceManager* r = race.Get();
    if (!r) return;
    // A snapshot: a car evicted from play may never take itself off the list.
    const std::vector<engine::Ref<Car2DAIController>> snapshot = std::exchange(r->activeAIs, {});
    for (const auto& e : snapshot) {
        if (Car2DAIController* enemy = e.Get()) enemy->Death(false);
    }
    r->activeAIs.clear();
}

void RaceLogic::EndRunCost() {
    // The run is over: its result window offers the next start at the cost of this kind of run, and
    // shows, checks and takes that one figure. An ordinary level's window costs an ordinary start,
    // whatever an arena start before it cost.
    GameEnergyLogic::SetStartCost(game_rules::CurrentRun());
}

void RaceLogic::PayRun(int rubies) const {
    AddSaturated(Progress::achievements().rubiesHighscore, rubies);
    GameCenter::SubmitScore(Progress::achievements().rubiesHighscore);
    GameCenter::OnRubiesEarned(race ? race->Rubins : 0);
    GameCenter::CheckAllAchievements();
}

void RaceLogic::OnFinish() {
    if (Game::p_currentState != State::Race || runEnded_) {
        engine::Debug::Log("OnFinish is dismissed!!");
        return;
    }
    runEnded_ = true;
    // A death just before the finish must not end the won run.
    StopCoroutine(OnDieCoroutine);
    Audio::Stop();
    Game::OnStateChange(State::Finish);
    EndRunCost();
    CarDeathOnLevel = 0;
    if (CarFollow* f = follow.Get()) f->Stop();
    StartCoroutine(ResultLater(), "ResultLater");
    Progress::Levels& levels = Progress::levels();
    Progress::PackInfo::LevelInfo& info = levels.Pack(pack).Level(level);
    if (!info.rewarded) {
        info.rewarded = true;
        Progress::OpenNextLevel();
        OnRubinsBonusCollect.Raise(game_rules::FirstWinBonus(pack, level), false);
    }
    Progress::SetNextLevel();
    RaceManager& r = *race;
    const int sum = RunRubies(r, true);
    AddSaturated(Progress::shop().currency, sum);
    engine::Debug::Log("Race " + RunLabel(pack, level) + " finished: " + std::to_string(sum) + " rubies, " +
                       std::to_string(Progress::shop().currency) + " in the shop");
    KillActiveEnemies();
    PayRun(sum);
    // The banked rubies and the opened level reach the store now: the finish window shows them as
    // the player's, and a killed process must not take them back.
    Progress::Save();
    AnalyticsManager::LogEvent(EventCategoty::results_level, EventAction::win, RunLabel(pack, level), 0);
}

void RaceLogic::Result() {
    const RaceManager* r = race.Get();
    if (!r) return;
    engine::Debug::Log("!!!!!!! Progress.shop.currency " + std::to_string(Progress::shop().currency) +
                       " | race.Rubins " + std::to_string(r->Rubins));
    if (Game::p_currentState != State::Finish) return;
    if (GuiContainer* hud = gui.Get()) {
        hud->windows_finish->Show(Utilities::LevelNumberGlobal(level, pack), r->Rubins, r->RubinsAI,
                                  r->RubinsBonus, level == game_rules::kLevelsPerPack);
    }
}

void RaceLogic::GameOver() {
    // Once per run: a second death, the arena's mark or a won mission after the end add nothing.
    if (Game::p_currentState != State::Race || runEnded_) return;
    runEnded_ = true;
    StopCoroutine(OnDieCoroutine);
    Game::OnStateChange(State::Finish);
    EndRunCost();
    RaceManager& r = *race;
    r.OnLose();
    Audio::Stop();
    Progress::Shop& shop = Progress::shop();
    const int sum = RunRubies(r, false);
    AddSaturated(shop.currency, sum);
    const bool mission = shop.MissionLevel;
    const bool won = mission && EndlessLevelInfo::instance().WinCurrentMission();
    if (won) AddSaturated(shop.currency, std::max(shop.MissionReward, 0));
    engine::Debug::Log("Race " + RunLabel(pack, level) + " lost: " + std::to_string(sum) + " rubies, " +
                       std::to_string(shop.currency) + " in the shop");
    // Stored at once, as at the finish: the game-over window shows the rubies as banked.
    Progress::Save();
    ShowRubies(sum);
    if (!mission) GameBase::TogglePause(true);
    GuiContainer* hud = gui.Get();
    if (hud) {
        if (won || (shop.endlessLevel && !mission)) {
            hud->windows_finish_arena->Show(pack, r.Rubins, r.RubinsAI, 0,
                                            level == game_rules::kLevelsPerPack);
        } else {
            hud->windows_gameover->Show(Utilities::LevelNumberGlobal(level, pack), r.Rubins, r.RubinsAI);
        }
    }
    ++CarDeathOnLevel;
    if (CarDeathOnLevel >= 2 && shop.driveOnVazivuvizur && !shop.endlessLevel)
        CANT_PASS_A_LEVEL_script2::Init();
    if (CarDeathOnLevel >= 5 && hud) {
        if (engine::SceneObject* blocker = hud->interfaceTransperent.Get()) blocker->SetActive(true);
        const engine::Ref<GuiContainer> g(*hud);
        Never_giveup_window::Init([g] {
            if (!g) return;
            if (engine::SceneObject* blocker = g->interfaceTransperent.Get()) blocker->SetActive(false);
            if (GUIGameOverWindow* over = g->windows_gameover.Get()) over->SetFortuneButton();
        });
        CarDeathOnLevel = 0;
    }
    PayRun(sum);
    AnalyticsManager::LogEvent(EventCategoty::results_level, EventAction::lose, RunLabel(pack, level), 0);
}

engine::Routine RaceLogic::ResultLater() {
    co_await engine::WaitSeconds{kResultDelay};
    Result();
}

engine::Routine RaceLogic::FreezeLater() {
    co_await engine::WaitSeconds{kMissionFreeze};
    engine::Time::SetTimeScale(0.0f);
}

void RaceLogic::ShowWinWindowMissions() {
    StartCoroutine(FreezeLater(), "FreezeLater");
    GameOver();
}

// --- the result windows' actions -----------------------------------------------------------------

bool RaceLogic::FuelCheck() {
    if (GameEnergyLogic::isEnoughForRace()) return true;
    RaceShopHooks::ShowBuyCanvasWindow(false);
    return false;
}

void RaceLogic::Interstitial(std::function<void()> then) {
    AdvertWrapper::instance().ShowInterstitial(then, "End Level");
}

void RaceLogic::NextFromWindow(bool arena) {
    if (!FuelCheck()) return;
    const engine::Ref<RaceLogic> self(*this);
    Interstitial([self, arena] {
        RaceLogic* r = self.Get();
        GuiContainer* g = r ? r->gui.Get() : nullptr;
        if (!g) return;
        (arena ? g->windows_finish_arena : g->windows_finish)->Hide();
        Game::OnStateChange(State::PreRace);
        r->LoadLevel(r->level + 1);
    });
}

void RaceLogic::RestartFromWindow(int window) {
    // The figure the window showed: the cost its run ended with (a mission's in a mission).
    if (window == 1 && ArenaRun()) GameEnergyLogic::SetStartCost(game_rules::CurrentRun());
    if (!FuelCheck()) return;
    const engine::Ref<RaceLogic> self(*this);
    Interstitial([self, window] {
        RaceLogic* r = self.Get();
        GuiContainer* g = r ? r->gui.Get() : nullptr;
        if (!g) return;
        if (window == 2) {
            g->windows_gameover->Hide();
        } else {
            // Hiding the arena and mission window ends a mission run (its panel clears the mission
            // flags on the way out); a restart plays the same mission again.
            Progress::Shop& shop = Progress::shop();
            const bool mission = shop.MissionLevel;
            const Progress::MissionType type = shop.ActiveMissionType;
            (window == 1 ? g->windows_finish_arena : g->windows_finish)->Hide();
            shop.MissionLevel = mission;
            shop.ActiveMissionType = type;
        }
        Game::OnStateChange(State::PreRace);
        r->Restart();
    });
}

void RaceLogic::LevelsFromWindow() {
    Interstitial([] { Game::LoadLevel(GalleryScene()); });
}

void RaceLogic::WheelFromWindow(int window) {
    const engine::Ref<GuiContainer> g = gui;
    RaceWheelHooks::ShowWheel(Progress::levels().tickets, [g, window] {
        if (!g) return;
        if (window == 2) {
            g->windows_gameover->SetShopButton();
            g->windows_gameover->SetFortuneButton();
            return;
        }
        GUIFinishWindow& w = *(window == 1 ? g->windows_finish_arena : g->windows_finish);
        w.SetShopButton();
        w.SetFortuneButton();
        w.SetCogs(true);
    });
}

void RaceLogic::ShopFromWindow(int window) {
    const engine::Ref<GuiContainer> g = gui;
    RaceShopHooks::ShowShop([g, window] {
        if (!g) return;
        if (window == 2) {
            g->windows_gameover->SetShopButton();
            return;
        }
        GUIFinishWindow& w = *(window == 1 ? g->windows_finish_arena : g->windows_finish);
        w.SetShopButton();
        w.SetCogs(true);
    });
}

// --- next level, restart, car exchange -----------------------------------------------------------

void RaceLogic::StopRun() {
    // The run left behind ends here: none of its timers may act on the run that follows (a revive
    // offer ending the new run, a countdown driving off under the new booster offer).
    StopAllCoroutines();
    OnDieCoroutine = {};
    checkingEnemies = {};
    EnemiesKilledPerDT = 0;
    if (GuiContainer* hud = gui.Get()) {
        hud->interface_StartCouner->Stop();
        hud->interface_Boosters->Close();
    }
}

void RaceLogic::LoadLevel(int n) {
    StopRun();
    const bool ordinary = !ArenaRun() && !MissionRun();
    const bool leaves = (ordinary && n > game_rules::kLevelsPerPack) || n > game_rules::kArenaLevel;
    if (leaves) {
        LeavePack();
    } else {
        LoadInPlace(n);
    }
}

void RaceLogic::LoadInPlace(int n) {
    level = n;
    Progress::SetActiveLevel(n);
    Audio::Stop();
    if (CarFollow* f = follow.Get()) f->Stop();
    CheckCar();
    RaceManager& r = *race;
    if (CarFollow* f = follow.Get()) {
        if (const engine::SceneObject* start = r.start.Get()) {
            engine::Vec3 at = start->GetTransform().Position();
            at.z -= 10.0f;
            f->GetTransform().SetPosition(at);
        }
    }
    r.Reset();
    if (GuiContainer* hud = gui.Get()) {
        hud->interface_CarInfoBars->SetRubins(0);
        hud->interface_PositionBar->ClearAIs();
    }
    Progress::Levels& levels = Progress::levels();
    levels.active_pack = static_cast<std::uint8_t>(pack);
    levels.active_level = static_cast<std::uint8_t>(level);
    if (engine::Engine::Get().Scenes().ActiveName() != kRaceScene) {
        Game::LoadLevel(kRaceScene);
    } else if (!LevelBuilder::LoadLevel(level, pack)) {
        // Logged by the builder; the player goes back to choose again, and pays no fuel.
        Game::LoadLevel(GalleryScene());
        return;
    }
    GameEnergyLogic::GetFuelForRace();
    Car2DController& c = *car;
    if (const engine::SceneObject* start = r.start.Get())
        c.GetTransform().SetPosition(start->GetTransform().Position());
    // Before the car's restart, whose refill of the gauges the tutorial must not take for a pickup:
    // it sets itself up again (and empties the turbo) next frame.
    TutorialRace::ReInit();
    c.Restart(Progress::shop().Car());
    isRestoreBoostWasShowed_ = false;
    SpaceTrashGenerator::instance().RefreshTrash();
    GameEnergyLogic::SetStartCost(RunKind::Story);
    StartRace();
}

void RaceLogic::LeavePack() {
    if (pack >= game_rules::kPacks) {
        Game::LoadLevel(GalleryScene());
        return;
    }
    Progress::Shop& shop = Progress::shop();
    // The next pack is an ordinary level: the arena or mission run ends here.
    shop.endlessLevel = false;
    shop.MissionLevel = false;
    pack += 1;
    GameEnergyLogic::GetFuelForRace();
    level = 1;
    Progress::SetActiveLevel(1);
    Audio::Stop();
    if (CarFollow* f = follow.Get()) f->Stop();
    Progress::Levels& levels = Progress::levels();
    levels.active_pack = static_cast<std::uint8_t>(pack);
    levels.active_level = 1;
    engine::Engine::Get().Scenes().Load(kRaceScene);
    GameEnergyLogic::SetStartCost(RunKind::Story);
}

void RaceLogic::Restart() {
    ResetMissionCounters();
    StopCoroutine(OnDieCoroutine);
    OnDieCoroutine = {};
    LoadLevel(level);
}

void RaceLogic::CheckCar() {
    Progress::Shop& shop = Progress::shop();
    if (shop.activeCar == carNum) return;
    Car2DController* current = car.Get();
    if (current) {
        const bool listed =
            std::any_of(Cars.begin(), Cars.end(), [current](const auto& c) { return c.Get() == current; });
        if (!listed) Cars.emplace_back(*current);
        current->Owner().SetActive(false);
    }
    const std::string name = CarTemplate(shop.activeCar);
    Car2DController* next = nullptr;
    for (const auto& c : Cars) {
        if (Car2DController* candidate = c.Get();
            candidate && candidate->Owner().Name().find(name) != std::string::npos) {
            candidate->Owner().SetActive(true);
            next = candidate;
            break;
        }
    }
    if (!next) {
        engine::SceneObject* made = engine::Engine::Get().GetTemplates().Instantiate(name, nullptr, true);
        next = made ? made->GetComponent<Car2DController>() : nullptr;
        if (!next) {
            engine::Debug::LogError("Error loading " + name);
            return;
        }
        shop.Car().id = shop.activeCar;
        next->Init(shop.Car());
        Cars.emplace_back(*next);
        next->OnDie.Add(*this, Call(*this, &RaceLogic::OnDie));
    }
    car = engine::Ref<Car2DController>(*next);
    WireCar(*next);
    RaceManager& r = *race;
    if (engine::SceneObject* start = r.start.Get(); start && r.finish)
        r.Init(next->Owner(), *start, *r.finish);
    carNum = shop.activeCar;
}

// --- what the vehicles and the HUD read ----------------------------------------------------------

bool RaceLogic::isStarted() const {
    const RaceManager* r = race.Get();
    return r && r->isStarted;
}

engine::SceneObject* RaceLogic::p_car() const {
    const Car2DController* c = car.Get();
    return c ? &const_cast<Car2DController*>(c)->Owner() : nullptr;
}

bool RaceLogic::ConsumeTakeTurbo() {
    return std::exchange(TakeTurbo, false);
}

int RaceLogic::MissionCount(Progress::MissionType type) const {
    switch (type) {
        case Progress::MissionType::Kills:
            return MissionEnemyKilledInLev;
        case Progress::MissionType::Distance:
            return MissionCurrentDistance;
        case Progress::MissionType::FlipFront:
            return MissionFrontFlip_;
        case Progress::MissionType::FlipBack:
            return MissionBackFlip_;
        case Progress::MissionType::Rubis:
            return MissionRubyGated;
        default:
            return 0;
    }
}

void RaceLogic::SetCarAnDeath() {
    if (Car2DController* c = car.Get()) c->AnDeath = true;
}

float RaceLogic::CarDistance() const {
    const Car2DController* c = car.Get();
    return c ? c->GetTransform().LocalPosition().x : 0.0f;
}
