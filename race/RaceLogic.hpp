#pragma once
// The race controller: one component per race scene, the front door of a run. The entrance hands it
// the tally, the player's car, the HUD and the camera follower; the cars, pickups, streaming and
// HUD reach it through the interfaces they declare (vehicles/RaceCalls, race/level/RaceLogicCalls,
// race/hud/RaceHudCalls, core/QuitGame's RacePauseCalls). It pays pickups, kills and bonuses into
// the run's tally and keeps the enemy roster itself; the rest is done by parts it owns, one job
// each:
//   RunFlow         a run from the booster offer to the game over: start, countdown, pause, death
//                   and revive, finish, game over and the result windows' actions (race/RunFlow)
//   LevelCycle      the next level, a restart and the car exchange, in place or in a new scene
//                   (race/LevelCycle)
//   RaceHudBinding  the car's gauges, the controls, the windows and the bonus timer on the HUD
//   RunTally        the run's rubies, tickets and mission counters (core/RunTally)
//   EnemyRoster     the enemies in play and waiting, and the weapons aimed at them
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

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "core/RunTally.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "race/EnemyRoster.hpp"
#include "race/LevelCycle.hpp"
#include "race/RaceHudBinding.hpp"
#include "race/RunFlow.hpp"
#include "race/hud/GUIInterfaceMessage.hpp"
#include "race/hud/RaceHudCalls.hpp"
#include "race/level/RaceLogicCalls.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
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
    /// The run's rubies, tickets and mission counters; reset when a run begins.
    RunTally tally;
    /// The enemy cars in play and waiting; its list is the one the super bonuses aim at.
    EnemyRoster roster;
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

    RaceLogic();

    /// Where a race is left for: the level gallery.
    static std::string GalleryScene();

    /// Stores what the entrance built and sets the race up.
    void Init(RaceManager& race, Car2DController& car, GuiContainer& gui, CarFollow& follow, int level,
              int pack);
    /// Begins a run: car off, pools back, the booster offer, then the wait for the start.
    void StartRace() { flow_.StartRace(); }
    void PauseRace() override { flow_.PauseRace(); }
    void ResumeRace() override { flow_.ResumeRace(); }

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
    void SetRegarger(bool active) override { hud_.ShowRecharger(active); }

    // Death, revive, finish and game over.
    void OnDie() { flow_.OnDie(); }
    void OnFinish() { flow_.OnFinish(); }
    void GameOver() { flow_.GameOver(); }
    void ShowWinWindowMissions() override { flow_.ShowWinWindowMissions(); }
    void GameContinue() { flow_.GameContinue(); }
    void Result() { flow_.Result(); }

    // Next level, restart and car exchange.
    void LoadLevel(int n) { levels_.LoadLevel(n); }
    void NextLevel() { LoadLevel(level + 1); }
    void Restart() override { levels_.Restart(); }
    void CheckCar() { levels_.CheckCar(); }

    // What the vehicles read and write.
    bool isStarted() const override;
    engine::SceneObject* p_car() const override;
    int MissionFrontFlip() const override { return tally.MissionFrontFlip; }
    void MissionFrontFlip(int count) override { tally.MissionFrontFlip = count; }
    int MissionBackFlip() const override { return tally.MissionBackFlip; }
    void MissionBackFlip(int count) override { tally.MissionBackFlip = count; }
    void isRestoreBoostWasShowed(bool shown) override { isRestoreBoostWasShowed_ = shown; }

    // What the HUD reads and writes.
    bool ConsumeTakeTurbo() override;
    int MissionCount(Progress::MissionType type) const override { return tally.MissionCount(type); }
    void SetMissionRubyGated(int rubies) override { tally.MissionRubyGated = rubies; }
    void SetMissionCurrentDistance(int distance) override { tally.MissionCurrentDistance = distance; }
    void SetCarAnDeath() override;
    float CarDistance() const override;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { flow_.OnApplicationPause(paused); }
    void OnDestroy() override;

    /// The multi-kill window.
    static constexpr float kMultiKillSeconds = 0.2f;
    /// An arena run ends here.
    static constexpr float kArenaEnd = game_rules::kArenaLength;

private:
    friend class RunFlow;
    friend class LevelCycle;

    void SetUp();
    /// Subscribes the controller's death handler to a car built in this scene.
    void WatchDeath(Car2DController& c);
    engine::Routine CheckEnemies();
    void Say(Words word) const;
    void ShowRubies() const;

    RaceHudBinding hud_;
    RunFlow flow_;
    LevelCycle levels_;
};
