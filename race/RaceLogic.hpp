#pragma once
// The race controller: one component per race scene that owns the rules of a run. The entrance
// hands it the tally, the player's car, the HUD and the camera follower; it wires the car to the
// HUD, runs the pre-race booster offer, the wait and the countdown, pays for pickups, kills and the
// finish, offers the revive once per run, ends runs in game over, and plays the next level or the
// same one again in place. The cars, pickups and the HUD reach it through the interfaces they
// declare (vehicles/RaceCalls, race/RaceLogicCalls, race/hud/RaceHudCalls).
//
// A run and the global states it announces (Game::p_currentState):
//   StartRace: car off, wheels locked, pools back; the booster offer (none on level 1-1)  PreRace
//   WaitForStart: until the panel's startRace flag, then the 3-2-1 countdown              PreRace
//   Go: the tally runs, the car drives                                                     Race
//   PauseRace / ResumeRace (pause button, Back, the app's return)                          PausedRace /
//   PrevState OnDie: 2 s later the revive offer (once per run, with a restore booster) or GameOver   Race
//   OnFinish: rubies paid, the finish window 1 s later                                     Finish
//   GameOver: rubies paid, the game-over or the arena window, time frozen outside missions Finish
//   Next, Restart (result and pause windows): LoadLevel in place or the next pack's scene  PreRace
// The HUD is wired once per scene in WireHud: the result windows' actions, the controls (which read
// `car` when they run, so they follow a car exchange) and the car's gauges (WireCar, again for
// every car CheckCar brings in).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "race/hud/GUIInterfaceMessage.hpp"
#include "race/hud/RaceHudCalls.hpp"
#include "race/level/RaceLogicCalls.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine
class CarFollow;
class Car2DController;
class GuiContainer;
class RaceManager;

class RaceLogic : public engine::Component,
                  public RaceCalls,
                  public RaceLogicCalls,
                  public RaceHudCalls,
                  public RacePauseCalls,
                  public engine::SceneSingleton<RaceLogic> {
public:
    using enItem = RaceCalls::enItem;
    /// The raise of a ruby counter: the count and a save-to-shop flag (false everywhere).
    using RubinsCollect = engine::Event<int, bool>;
    using Words = GUIInterfaceMessage::Words;

    /// Name of the controller's object when the scene has none.
    static constexpr const char* kObjectName = "_raceLogic";

    int level = 1;
    int pack = 1;
    /// A turbo pickup stopped a turbo in use: the turbo button's next return to normal (its release,
    /// or its enabling again) sends no turbo-off.
    bool TakeTurbo = false;
    engine::Ref<RaceManager> race;
    engine::Ref<Car2DController> car;
    /// The car id `car` was built for.
    int carNum = 0;
    engine::Ref<GuiContainer> gui;
    engine::Ref<CarFollow> follow;
    /// Game overs since the last finish.
    int CarDeathOnLevel = 0;
    /// Kills inside the running multi-kill window.
    int EnemiesKilledPerDT = 0;
    int MissionEnemyKilledInLev = 0;
    int MissionFrontFlip_ = 0;
    int MissionBackFlip_ = 0;
    int MissionRubyGated = 0;
    int MissionCurrentDistance = 0;
    RubinsCollect OnRubinsCollect;
    RubinsCollect OnRubinsAICollect;
    RubinsCollect OnRubinsBonusCollect;
    /// The revive was offered or used in this run.
    bool isRestoreBoostWasShowed_ = false;
    /// Read by the revive offer's close handler; nothing sets it.
    bool isCoinsBuyMenuShowed = false;
    /// The booster tutorial's wait is still due (only in the first run of the scene).
    bool chek = true;
    /// Every player's car built in this scene.
    std::vector<engine::Ref<Car2DController>> Cars;
    engine::RoutineHandle OnDieCoroutine;
    engine::RoutineHandle checkingEnemies;
    /// Enemy set-ups that arrived before the player's car existed.
    std::vector<std::function<void()>> NonInitedAI;

    /// Where a race is left for: the level gallery.
    static std::string GalleryScene();

    /// Stores what the entrance built and sets the race up.
    void Init(RaceManager& race, Car2DController& car, GuiContainer& gui, CarFollow& follow, int level,
              int pack);
    /// Begins a run: car off, pools back, the booster offer, then the wait for the start.
    void StartRace();
    void PauseRace() override;
    void ResumeRace() override;

    // Pickups, kills, rubies and missions.
    void Collect(enItem item, int amount) override;
    void CollectTicket(int x) override;
    void SetRubins(int n, bool save);
    void SetRubinsAI(int n, bool save);
    void SetRubinsBonus(int n, bool save);
    void onAIKilled(int type, Car2DAIController& controller) override;
    void onAIKilled(Car2DAIController* controller) override;
    void InitAI(Car2DAIController& controller, int kind) override;
    void AILeft(Car2DAIController& enemy) override;
    void EatMainCar(float damage) override;
    void HitMainCar(float damage) override;
    void SetRegarger(bool active) override;

    // Death, revive, finish and game over.
    void OnDie();
    void OnFinish();
    void GameOver();
    void ShowWinWindowMissions() override;
    void GameContinue();
    void Result();

    // Next level, restart and car exchange.
    void LoadLevel(int n);
    void NextLevel() { LoadLevel(level + 1); }
    void Restart() override;
    void CheckCar();

    // What the vehicles read and write.
    bool isStarted() const override;
    engine::SceneObject* p_car() const override;
    int MissionFrontFlip() const override { return MissionFrontFlip_; }
    void MissionFrontFlip(int count) override { MissionFrontFlip_ = count; }
    int MissionBackFlip() const override { return MissionBackFlip_; }
    void MissionBackFlip(int count) override { MissionBackFlip_ = count; }
    void StartTimer(float seconds, std::string_view name) override;
    void StopTimer() override;
    void isRestoreBoostWasShowed(bool shown) override { isRestoreBoostWasShowed_ = shown; }

    // What the HUD reads and writes.
    bool ConsumeTakeTurbo() override;
    int MissionCount(Progress::MissionType type) const override;
    void SetMissionRubyGated(int rubies) override { MissionRubyGated = rubies; }
    void SetMissionCurrentDistance(int distance) override { MissionCurrentDistance = distance; }
    void SetCarAnDeath() override;
    float CarDistance() const override;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    /// Seconds of game time from a death to the revive offer or the game over.
    static constexpr float kDeathDelay = 2.0f;
    /// Seconds of game time from the finish to its window.
    static constexpr float kResultDelay = 1.0f;
    /// The multi-kill window.
    static constexpr float kMultiKillSeconds = 0.2f;
    /// An arena run ends here.
    static constexpr float kArenaEnd = game_rules::kArenaLength;
    /// Seconds of game time from a won mission to frozen time.
    static constexpr float kMissionFreeze = 2.0f;

private:
    void SetUp();
    void WireHud(GuiContainer& hud);
    void WireCar(Car2DController& c);
    void InstallControls(GuiContainer& hud);
    void ShowPreRaceBoosts();
    engine::Routine WaitForStart();
    void Go();
    void ShowRestoreBoost();
    engine::Routine AfterDeath(bool offer);
    engine::Routine ResultLater();
    engine::Routine FreezeLater();
    engine::Routine CheckEnemies();
    void Say(Words word) const;
    void KillActiveEnemies();
    void PayRun(int rubies) const;
    static void EndRunCost();
    /// Stops every routine of the run that is left: the controller's own, the countdown and the
    /// booster and revive offers.
    void StopRun();
    void LoadInPlace(int n);
    void LeavePack();
    void ResetMissionCounters();
    void ShowRubies(int sum) const;
    // The result windows' actions.
    void NextFromWindow(bool arena);
    void RestartFromWindow(int window);
    void LevelsFromWindow();
    void WheelFromWindow(int window);
    void ShopFromWindow(int window);
    static bool FuelCheck();
    static void Interstitial(std::function<void()> then);
    /// The run has been paid (finish or game over): nothing ends it again.
    bool runEnded_ = false;
    engine::HandlerId dieHandler_{};
};
