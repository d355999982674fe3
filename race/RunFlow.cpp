/*
 * Drives a race run as a chain of state changes, coroutines and HUD callbacks around the
 * controller's tally. StartRace resets the run and holds the car, WaitForStart waits for the
 * booster offer and the tutorial label, and the countdown then calls Go, which releases the car.
 * From there a run ends through OnFinish or GameOver; both check the Race state and runEnded_
 * first, so a run is paid once. Callbacks given to windows, adverts and the countdown hold an
 * engine::Ref and test it, because they can fire after the scene's objects are gone. The result
 * windows lead back to a new start through the controller's Restart or LoadLevel.
 */
#include "race/RunFlow.hpp"

#include <algorithm>
#include <string>

#include "core/Counters.hpp"
#include "core/Game.hpp"
#include "core/GameBase.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/GameRules.hpp"
#include "core/ShownLog.hpp"
#include "core/Utilities.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Event.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/BoosterOffer.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUICarInfoFields.hpp"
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
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/games/GameCenter.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/SpaceTrashGenerator.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace {

using State = Game::gameState;
using game_rules::RunKind;

/// "{pack}_{level}", the analytics label of a run.
std::string RunLabel(int pack, int level) {
    return std::to_string(pack) + "_" + std::to_string(level);
}

/// "{pack}-{level}", as the log names a level.
std::string LevelName(int pack, int level) {
    return std::to_string(pack) + "-" + std::to_string(level);
}

// Reads the shop's endlessLevel flag and nothing else. That flag does not rule out a mission, so
// GameOver tests MissionLevel beside it when the two kinds of run must be told apart.
bool ArenaRun() {
    return Progress::shop().endlessLevel;
}

/// The result window of `window`: 0 the finish window, 1 the arena and mission window.
GUIFinishWindow& FinishWindow(GuiContainer& hud, int window) {
    // A value other than 1 yields the finish window, so 2, the game over window, has to be
    // branched off before the call, as the restart, wheel and shop actions do.
    return *(window == 1 ? hud.windows_finish_arena : hud.windows_finish);
}

}  // namespace

// --- a run's beginning ---------------------------------------------------------------------------

void RunFlow::StartRace() {
    RaceLogic& r = race_;
    GuiContainer* hud = r.gui.Get();
    Car2DController* c = r.car.Get();
    if (!hud || !c) return;
    // Cleared after the HUD and car check, so a start that cannot go ahead leaves the previous
    // run's ended mark in place. While the mark is set, OnFinish and GameOver return without
    // paying.
    runEnded_ = false;
    r.tally.Reset();
    Pool::instance().Stop();
    SuperBonusesManager::instance().Stop();
    hud->interface_Controlls->SetTurboButtonState(false);
    hud->interface_Controlls->SetBombButtonState(false);
    r.roster.RunWaiting();
    c->isKinematic(false);
    // The brake and the disabled controller hold the car through the offer and the countdown. Go
    // undoes both, so a change to one place needs the matching change in the other.
    c->EngineModule().Break(true);
    c->Enabled(false);
    if (CarFollow* f = r.follow.Get()) f->StartFollow(c->Owner());
    SpaceTrashGenerator::instance().RefreshTrash();
    const Progress::Levels& levels = Progress::levels();
    if (levels.active_level == 1 && levels.active_pack == 1) {
        // The first level of the first pack has no booster offer. Setting the flag that the offer
        // would set makes the first loop of WaitForStart fall through at once.
        hud->interface_Boosters->startRace = true;
    } else {
        ShowPreRaceBoosts();
    }
    GUICarInfoFields& bars = *hud->interface_CarInfoBars;
    bars.SetBombIcon(Progress::shop().Car().weaponActLev);
    const std::string tickets = Progress::levels().Pack(r.pack).Level(r.level).tickets.value_or("");
    // Tickets are stored as one string with '|' between them, so the count is the separators plus
    // one: "a|b|c" has two bars and gives 3. The empty string is handled apart because the same
    // sum would give 1 for it.
    bars.CheckTickets(
        tickets.empty() ? 0 : static_cast<int>(std::count(tickets.begin(), tickets.end(), '|')) + 1);
    // Started after the offer, so that in the frame of Play the panel sees its flag before this
    // wait takes it.
    r.StopCoroutine("WaitForStart");
    // The stop by name just above drops a wait left from an earlier StartRace, so that two waits
    // cannot both reach the countdown and call Go twice.
    r.StartCoroutine(WaitForStart(), "WaitForStart");
}

// Dereferences the car and the HUD without a check, relying on StartRace having tested both before
// the call.
void RunFlow::ShowPreRaceBoosts() {
    Car2DController& c = *race_.car;
    BoosterOffer::Car offer;
    offer.turboMax = c.TurboModule()._Barrel().MaxValue;
    offer.healthMax = c.HealthModule()._Barrel().MaxValue;
    // The offer keeps its callbacks until the player taps, so they capture this Ref and not the
    // plain reference c, which would dangle if the car were destroyed while the offer is open.
    const engine::Ref<Car2DController> ref(c);
    offer.addExtraTurbo = [ref](float percent) {
        if (ref) ref->AddExtraTurbo(percent);
    };
    offer.addExtraHealth = [ref](float percent) {
        if (ref) ref->AddExtraHealth(percent);
    };
    BoosterOffer::ShowPreRaceBoosts(*race_.gui, std::move(offer));
}

// Runs in three stages: hold the race in PreRace until startRace is set, wait for the tutorial
// label to go, then show the bars and start the countdown. The HUD can disappear during a wait,
// which is why it is tested again after the loops.
engine::Routine RunFlow::WaitForStart() {
    Audio::StopBackgroundMusic();
    const engine::Ref<GuiContainer> hud = race_.gui;
    while (hud && !hud->interface_Boosters->startRace) {
        // Repeated on each pass, so the state is PreRace whenever this loop yields. The last wait
        // of this coroutine depends on that: it is skipped when the state is still PreRace.
        Game::OnStateChange(State::PreRace);
        Game::p_currentState = State::PreRace;
        Audio::StopBackgroundMusic();
        hud->interface_CarInfoBars->Hide();
        if (engine::SceneObject* b = hud->interface_Controlls->topLeftBtn.Get()) b->SetActive(false);
        co_await engine::NextFrame{};
    }
    // The loop above also ends when the HUD is gone, so the two ways out are told apart here
    // before the HUD is used.
    if (!hud) co_return;
    // The flag is consumed here. Left set, it would let the next start run past its own booster
    // offer unless something else cleared it.
    hud->interface_Boosters->startRace = false;
    // A missing HUD, tutorial or label counts as hidden, so a scene without the tutorial does not
    // hold up the start.
    const auto labelHidden = [hud] {
        const TutorialGUI* t = hud ? hud->interface_tutorial.Get() : nullptr;
        const engine::SceneObject* label = t ? t->labelBoosters.Get() : nullptr;
        return !label || !label->ActiveInHierarchy();
    };
    const Progress::Levels& levels = Progress::levels();
    const bool secondLevel = levels.active_level == 2 && levels.active_pack == 1;
    // With the label already hidden on the second level of the first pack, the wait for chek is
    // enough. The other branch adds the wait for the PreRace state and the two tutorial taps.
    if (secondLevel && labelHidden()) {
        while (race_.chek) {
            // Clearing chek does not leave the loop at once: the co_await below still runs, so the
            // start goes on one frame after the label is found hidden.
            if (labelHidden()) race_.chek = false;
            co_await engine::NextFrame{};
        }
    } else {
        while (race_.chek) {
            if (labelHidden()) race_.chek = false;
            co_await engine::NextFrame{};
        }
        // Matters mainly when the offer loop was skipped, as on the first level, and the state is
        // not PreRace yet. It then takes the label hidden and both the health and the turbo
        // booster tapped to move on.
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
    const engine::Ref<RaceLogic> self(race_);
    hud->interface_StartCouner->StartCounting(Utilities::LevelNumberGlobal(race_.level, race_.pack), 3,
                                              [self] {
                                                  if (self) self->flow_.Go();
                                              });
}

// The countdown's last step. It leaves PreRace for Race, the state that OnDie, OnFinish and
// GameOver require, and releases the car that StartRace held.
void RunFlow::Go() {
    RaceManager* r = race_.race.Get();
    Car2DController* c = race_.car.Get();
    if (!r || !c) return;
    r->StartRace();
    Game::OnStateChange(State::Race);
    c->Enabled(true);
    c->EngineModule().Break(false);
    // A won mission leaves the time scale at 0 through FreezeLater, so the new run has to set it
    // back to normal speed.
    engine::Time::SetTimeScale(1.0f);
    Audio::Play("gfx_gamestart_01_sn");
    engine::Debug::Log("Race " + RunLabel(race_.pack, race_.level) + " started with " +
                       std::to_string(GameEnergyLogic::GetEnergy()) + " fuel");
    if (GuiContainer* hud = race_.gui.Get()) {
        const engine::SceneObject* finish = r->finish.Get();
        hud->interface_PositionBar->SetProgressBar(c->Owner(), 0.0f,
                                                   finish ? finish->GetTransform().Position().x : 0.0f);
    }
    GameCenter::OnStartLevel();
}

// --- pause ---------------------------------------------------------------------------------------

void RunFlow::PauseRace() {
    GuiContainer* hud = race_.gui.Get();
    // After the finish a pause would replace the Finish state, which Result needs in order to show
    // its window, so the request is dropped.
    if (!hud || Game::p_currentState == State::Finish) return;
    Game::OnStateChange(State::PausedRace);
    const Progress::Settings& settings = Progress::settings();
    const engine::Ref<RaceLogic> self(race_);
    hud->windows_pause->Show(
        std::to_string(Utilities::LevelNumberGlobal(race_.level, race_.pack)),
        [self] {
            if (self) self->ResumeRace();
        },
        [self] {
            RaceLogic* r = self.Get();
            GuiContainer* g = r ? r->gui.Get() : nullptr;
            if (!g) return;
            // The run has not ended at this point, so EndRunCost has not set a cost for it. In the
            // arena the cost is set here, before the fuel check that depends on it.
            if (ArenaRun()) GameEnergyLogic::SetStartCost(RunKind::Arena);
            // When the fuel is short the pause window stays open under the buy window and the
            // state stays PausedRace, so the player can still resume or try the restart again.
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
        [] { Game::LoadLevel(RaceLogic::GalleryScene()); },
        [] {
            // The setting is read back from Audio after the switch, so the saved value matches
            // what Audio reports and not what was asked for.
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

void RunFlow::ResumeRace() {
    GuiContainer* hud = race_.gui.Get();
    if (!hud) return;
    hud->windows_pause->Hide();
    hud->interface_Controlls->Show();
    hud->interface_CarInfoBars->Show();
    // Asks for the previous state and not for Race, because a pause can also come from PreRace
    // when the app returns during the offer or the countdown.
    Game::OnStateChange(State::PrevState);
}

void RunFlow::OnApplicationPause(bool paused) {
    // The window opens on the return to the app, not on leaving it. A race that is already in
    // PausedRace fails the state test below, so its pause window is not shown a second time.
    if (paused) return;
    const State s = Game::p_currentState;
    if ((s == State::Race || s == State::PreRace) && !AdvertWrapper::AdvertRevive) PauseRace();
}

void RunFlow::StopRun() {
    // The run left behind ends here: none of its timers may act on the run that follows (a revive
    // offer ending the new run, a countdown driving off under the new booster offer).
    race_.StopAllCoroutines();
    // The coroutines behind these handles have just been stopped. Emptying them keeps a later
    // OnDie from passing a handle of the old run to StopCoroutine.
    race_.OnDieCoroutine = {};
    race_.checkingEnemies = {};
    race_.EnemiesKilledPerDT = 0;
    if (GuiContainer* hud = race_.gui.Get()) {
        // The countdown and the offers are run by HUD pieces, so stopping the controller's
        // coroutines does not cover them and they are ended one by one.
        hud->interface_StartCouner->Stop();
        hud->interface_Boosters->Close();
    }
}

// --- death and revive ----------------------------------------------------------------------------

void RunFlow::OnDie() {
    // A death after the finish or the game over changes nothing: the run was paid already.
    if (Game::p_currentState != State::Race) return;
    race_.StopCoroutine(race_.OnDieCoroutine);
    // Has to be read before the flag is set at the end of this method, or the first death would
    // already count as offered. With restoreBoost at 0 the death leads straight to GameOver after
    // the delay.
    const bool offer = !race_.isRestoreBoostWasShowed_ && Progress::shop().restoreBoost > 0;
    race_.OnDieCoroutine = race_.StartCoroutine(AfterDeath(offer));
    race_.isRestoreBoostWasShowed_ = true;
}

engine::Routine RunFlow::AfterDeath(bool offer) {
    // The state stays Race during these 2 seconds. That lets a car that still reaches the finish
    // win through OnFinish, which cancels this coroutine, and it lets GameOver pass its own state
    // check afterwards.
    co_await engine::WaitSeconds{kDeathDelay};
    if (offer) {
        ShowRestoreBoost();
    } else {
        GameOver();
    }
}

void RunFlow::ShowRestoreBoost() {
    GuiContainer* hud = race_.gui.Get();
    if (!hud) return;
    const engine::Ref<RaceLogic> self(race_);
    BoosterOffer::ShowRestoreBoost(*hud, race_.level, race_.pack,
                                   {[self] {
                                        if (self) self->GameContinue();
                                    },
                                    [self] {
                                        // A refusal that arrives while the coins menu is open does
                                        // not end the run, since the player may be buying what the
                                        // revive costs.
                                        if (self && !self->isCoinsBuyMenuShowed) self->GameOver();
                                    }});
}

void RunFlow::GameContinue() {
    Game::OnStateChange(State::Race);
    if (Car2DController* c = race_.car.Get()) c->Respawn(Progress::shop().Car());
}

// --- finish and game over ------------------------------------------------------------------------

void RunFlow::EndRunCost() {
    // The run is over: its result window offers the next start at the cost of this kind of run, and
    // shows, checks and takes that one figure. An ordinary level's window costs an ordinary start,
    // whatever an arena start before it cost.
    GameEnergyLogic::SetStartCost(game_rules::CurrentRun());
}

// Adds to the running total of rubies and reports it; the shop's currency is credited by the
// callers. The score gets the whole sum, while OnRubiesEarned gets just the tally's Rubins field.
void RunFlow::PayRun(int rubies) const {
    AddSaturated(Progress::achievements().rubiesHighscore, rubies);
    GameCenter::SubmitScore(Progress::achievements().rubiesHighscore);
    GameCenter::OnRubiesEarned(race_.tally.Rubins);
    GameCenter::CheckAllAchievements();
}

void RunFlow::OnFinish() {
    if (Game::p_currentState != State::Race || runEnded_) {
        engine::Debug::Log("OnFinish is dismissed!!");
        return;
    }
    // Set before anything is paid, so that a finish or game over raised by one of the calls below
    // is turned away.
    runEnded_ = true;
    RaceLogic& r = race_;
    // A death just before the finish must not end the won run.
    r.StopCoroutine(r.OnDieCoroutine);
    Audio::Stop();
    Game::OnStateChange(State::Finish);
    EndRunCost();
    r.CarDeathOnLevel = 0;
    if (CarFollow* f = r.follow.Get()) f->Stop();
    // Started ahead of the payment, yet its window comes after it: the 1 second wait outlasts the
    // rest of this method, so Result reads figures that are already banked and saved.
    r.StartCoroutine(ResultLater(), "ResultLater");
    Progress::PackInfo::LevelInfo& info = Progress::levels().Pack(r.pack).Level(r.level);
    // The rewarded mark limits the bonus and the opening of the next level to the first win. A
    // replayed level still pays its tally below.
    if (!info.rewarded) {
        info.rewarded = true;
        Progress::OpenNextLevel();
        // Raised before the tally is totalled, so that what a listener adds to the tally for the
        // bonus is part of the sum.
        r.OnRubinsBonusCollect.Raise(game_rules::FirstWinBonus(r.pack, r.level), false);
    }
    Progress::SetNextLevel();
    const int sum = r.tally.Total();
    AddSaturated(Progress::shop().currency, sum);
    engine::Debug::Log("Race " + RunLabel(r.pack, r.level) + " finished: " + std::to_string(sum) +
                       " rubies, " + std::to_string(Progress::shop().currency) + " in the shop");
    // Comes after the sum is taken, so whatever these kills do to the tally cannot change the
    // rubies already credited.
    r.roster.KillAll();
    PayRun(sum);
    // The banked rubies and the opened level reach the store now: the finish window shows them as
    // the player's, and a killed process must not take them back.
    Progress::Save();
    AnalyticsManager::LogEvent(EventCategoty::results_level, EventAction::win, RunLabel(r.pack, r.level), 0);
}

void RunFlow::Result() {
    RaceLogic& r = race_;
    engine::Debug::Log("!!!!!!! Progress.shop.currency " + std::to_string(Progress::shop().currency) +
                       " | race.Rubins " + std::to_string(r.tally.Rubins));
    // A second has passed since the finish. If the state has moved on from Finish in that time,
    // the window would cover something else and is not shown.
    if (Game::p_currentState != State::Finish) return;
    if (GuiContainer* hud = r.gui.Get()) {
        hud->windows_finish->Show(Utilities::LevelNumberGlobal(r.level, r.pack), r.tally,
                                  r.level == game_rules::kLevelsPerPack);
    }
    // The finish saved the win, the rubies and the next level: the window shows them now.
    std::string shown = "level " + LevelName(r.pack, r.level) + " won";
    // Winning level 3 of pack 1, when the pack has more levels, logs "level 1-3 won, level 1-4
    // open". The last level of a pack names level 1 of the next pack, and the last level of the
    // last pack names nothing.
    if (r.level < game_rules::kLevelsPerPack) {
        shown += ", level " + LevelName(r.pack, r.level + 1) + " open";
    } else if (r.pack < game_rules::kPacks) {
        shown += ", level " + LevelName(r.pack + 1, 1) + " open";
    }
    LogShown(shown);
}

void RunFlow::GameOver() {
    // Once per run: a second death, the arena's mark or a won mission after the end add nothing.
    if (Game::p_currentState != State::Race || runEnded_) return;
    runEnded_ = true;
    RaceLogic& r = race_;
    r.StopCoroutine(r.OnDieCoroutine);
    Game::OnStateChange(State::Finish);
    EndRunCost();
    if (RaceManager* tally = r.race.Get()) tally->OnLose();
    Audio::Stop();
    Progress::Shop& shop = Progress::shop();
    const int sum = r.tally.Total(false);
    AddSaturated(shop.currency, sum);
    const bool mission = shop.MissionLevel;
    // The short circuit matters: WinCurrentMission is asked just in a mission, so an ordinary loss
    // does not touch the mission's state.
    const bool won = mission && EndlessLevelInfo::instance().WinCurrentMission();
    // The reward goes to the currency but not into sum, so the HUD and PayRun do not count it.
    // With a sum of 40 and a reward of 100 the shop gains 140 and PayRun gets 40. A negative
    // reward counts as 0.
    if (won) AddSaturated(shop.currency, std::max(shop.MissionReward, 0));
    engine::Debug::Log("Race " + RunLabel(r.pack, r.level) + " lost: " + std::to_string(sum) + " rubies, " +
                       std::to_string(shop.currency) + " in the shop");
    // Stored at once, as at the finish: the game-over window shows the rubies as banked.
    Progress::Save();
    if (const GuiContainer* hud = r.gui.Get()) hud->interface_CarInfoBars->SetRubins(sum);
    if (!mission) GameBase::TogglePause(true);
    GuiContainer* hud = r.gui.Get();
    if (hud) {
        // A won mission and a plain arena run share the arena window. A mission that was not won
        // gets the game over window even when endlessLevel is set. The bonus is zeroed on a copy,
        // so the controller's tally keeps its value.
        if (won || (shop.endlessLevel && !mission)) {
            RunTally run = r.tally;
            run.RubinsBonus = 0;
            hud->windows_finish_arena->Show(r.pack, run, r.level == game_rules::kLevelsPerPack);
        } else {
            hud->windows_gameover->Show(Utilities::LevelNumberGlobal(r.level, r.pack), r.tally);
        }
    }
    LogShown((ArenaRun() ? "arena " + std::to_string(r.pack) : "level " + LevelName(r.pack, r.level)) +
             " lost");
    // Counts losses since the last win. With a HUD, losses 2 to 4 can open the first window, the
    // fifth can open both, and the count then returns to 0. The first window also needs
    // driveOnVazivuvizur and a run outside the arena.
    ++r.CarDeathOnLevel;
    if (r.CarDeathOnLevel >= 2 && shop.driveOnVazivuvizur && !shop.endlessLevel)
        CANT_PASS_A_LEVEL_script2::Init();
    if (r.CarDeathOnLevel >= 5 && hud) {
        // The blocker stays active while the second window is open and is taken away in its
        // closing callback, which tests the HUD again because it runs later.
        if (engine::SceneObject* blocker = hud->interfaceTransperent.Get()) blocker->SetActive(true);
        const engine::Ref<GuiContainer> g(*hud);
        Never_giveup_window::Init([g] {
            if (!g) return;
            if (engine::SceneObject* blocker = g->interfaceTransperent.Get()) blocker->SetActive(false);
            if (GUIGameOverWindow* over = g->windows_gameover.Get()) over->SetFortuneButton();
        });
        r.CarDeathOnLevel = 0;
    }
    PayRun(sum);
    AnalyticsManager::LogEvent(EventCategoty::results_level, EventAction::lose, RunLabel(r.pack, r.level), 0);
}

engine::Routine RunFlow::ResultLater() {
    co_await engine::WaitSeconds{kResultDelay};
    Result();
}

engine::Routine RunFlow::FreezeLater() {
    // Counted in game time, so the race moves on for 2 seconds behind the result window before it
    // stands still. StopRun cancels a freeze that is still pending, and Go undoes one that has
    // happened.
    co_await engine::WaitSeconds{kMissionFreeze};
    engine::Time::SetTimeScale(0.0f);
}

void RunFlow::ShowWinWindowMissions() {
    race_.StartCoroutine(FreezeLater(), "FreezeLater");
    // A won mission ends through GameOver too: there WinCurrentMission confirms the win, the
    // reward is added and the arena window is chosen.
    GameOver();
}

// --- the result windows' actions -----------------------------------------------------------------

bool RunFlow::FuelCheck() {
    // A refusal opens the buy window itself, so callers just return and leave their result window
    // up for another try.
    if (GameEnergyLogic::isEnoughForRace()) return true;
    RaceShopHooks::ShowBuyCanvasWindow(false);
    return false;
}

// The work passed in runs when the advert wrapper calls it, so the callers capture a Ref or
// nothing and look the HUD up again inside.
void RunFlow::Interstitial(std::function<void()> then) {
    AdvertWrapper::instance().ShowInterstitial(then, "End Level");
}

void RunFlow::NextFromWindow(int window) {
    if (!FuelCheck()) return;
    const engine::Ref<RaceLogic> self(race_);
    Interstitial([self, window] {
        RaceLogic* r = self.Get();
        GuiContainer* g = r ? r->gui.Get() : nullptr;
        if (!g) return;
        FinishWindow(*g, window).Hide();
        Game::OnStateChange(State::PreRace);
        r->LoadLevel(r->level + 1);
    });
}

void RunFlow::RestartFromWindow(int window) {
    // The figure the window showed: the cost its run ended with (a mission's in a mission).
    if (window == 1 && ArenaRun()) GameEnergyLogic::SetStartCost(game_rules::CurrentRun());
    // Checked before the advert, so a player without fuel is sent to the buy window and does not
    // sit through an advert first.
    if (!FuelCheck()) return;
    const engine::Ref<RaceLogic> self(race_);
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
            FinishWindow(*g, window).Hide();
            // Put back between Hide and Restart: the copies had to be taken before the window
            // cleared the flags, and Restart must find them set again.
            shop.MissionLevel = mission;
            shop.ActiveMissionType = type;
        }
        Game::OnStateChange(State::PreRace);
        r->Restart();
    });
}

void RunFlow::LevelsFromWindow() {
    // No fuel check here, since going to the gallery starts no run.
    Interstitial([] { Game::LoadLevel(RaceLogic::GalleryScene()); });
}

void RunFlow::WheelFromWindow(int window) {
    const engine::Ref<GuiContainer> g = race_.gui;
    RaceWheelHooks::ShowWheel(Progress::levels().tickets, [g, window] {
        // Runs when the wheel is done. The wheel can change what the player owns, so the buttons
        // of the window underneath are set again. Window 2 returns early because FinishWindow
        // would map it to the finish window.
        if (!g) return;
        if (window == 2) {
            g->windows_gameover->SetShopButton();
            g->windows_gameover->SetFortuneButton();
            return;
        }
        GUIFinishWindow& w = FinishWindow(*g, window);
        w.SetShopButton();
        w.SetFortuneButton();
        w.SetCogs(true);
    });
}

void RunFlow::ShopFromWindow(int window) {
    const engine::Ref<GuiContainer> g = race_.gui;
    // Works like the wheel's callback, but leaves the fortune button alone, as the shop is not
    // where the wheel is played.
    RaceShopHooks::ShowShop([g, window] {
        if (!g) return;
        if (window == 2) {
            g->windows_gameover->SetShopButton();
            return;
        }
        GUIFinishWindow& w = FinishWindow(*g, window);
        w.SetShopButton();
        w.SetCogs(true);
    });
}
