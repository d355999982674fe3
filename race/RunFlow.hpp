#pragma once
// A run of the race from its beginning to its end, as the race controller RaceLogic plays it: the
// beginning (car off, pools back, the booster offer, the wait and the countdown, go), the pause,
// the death with its revive offer, the finish and the game over with their payment and result
// windows, and what the result windows' buttons do. The controller owns one and starts its timed
// steps on itself; the run's figures live in the controller's tally.

#include <functional>

#include "engine/Routine.hpp"

class RaceLogic;

class RunFlow {
public:
    /// Seconds of game time from a death to the revive offer or the game over.
    static constexpr float kDeathDelay = 2.0f;
    /// Seconds of game time from the finish to its window.
    static constexpr float kResultDelay = 1.0f;
    /// Seconds of game time from a won mission to frozen time.
    static constexpr float kMissionFreeze = 2.0f;

    explicit RunFlow(RaceLogic& race) : race_(race) {}
    RunFlow(const RunFlow&) = delete;
    RunFlow& operator=(const RunFlow&) = delete;

    // The beginning and the pause.
    void StartRace();
    void PauseRace();
    void ResumeRace();
    /// The app came back: a race running or about to start pauses (not while a revive video plays).
    void OnApplicationPause(bool paused);
    /// Stops every timed step of the run that is left: the controller's own, the countdown and the
    /// booster and revive offers.
    void StopRun();

    // Death, revive, finish and game over.
    void OnDie();
    void OnFinish();
    void GameOver();
    void ShowWinWindowMissions();
    void GameContinue();
    void Result();

    // The result windows' actions, by window: 0 finish, 1 arena and mission, 2 game over.
    void NextFromWindow(int window);
    void RestartFromWindow(int window);
    void LevelsFromWindow();
    void WheelFromWindow(int window);
    void ShopFromWindow(int window);

private:
    void ShowPreRaceBoosts();
    engine::Routine WaitForStart();
    void Go();
    void ShowRestoreBoost();
    engine::Routine AfterDeath(bool offer);
    engine::Routine ResultLater();
    engine::Routine FreezeLater();
    void PayRun(int rubies) const;
    static void EndRunCost();
    static bool FuelCheck();
    static void Interstitial(std::function<void()> then);

    RaceLogic& race_;
    /// The run has been paid (finish or game over): nothing ends it again.
    bool runEnded_ = false;
};
