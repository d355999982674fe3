#pragma once
// The developer scene "HudRoad": the race HUD over a test road with the player's module car, run by
// a small stand-in of the race controller that goes through a run the way a race does (loading
// screen, booster offer, countdown, driving, pause, revive offer) and offers developer buttons that
// set off the super-bonus timer and the HUD's counters. The player's menus never lead here.

#include <cstdint>
#include <vector>

#include "core/QuitGame.hpp"
#include "core/RunTally.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "race/hud/RaceHudCalls.hpp"
#include "vehicles/ModuleCar.hpp"

namespace engine {
class SceneManager;
}
class GuiContainer;
class GUIFinishWindow;

class HudRoadRace : public engine::Component, public RaceHudCalls, public RacePauseCalls {
public:
    /// The car, the finish's x and the enemies the scene placed.
    ModuleCar car;
    float finishX = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> enemies;
    /// The car's inputs, as the touch controls set them.
    float rotationUse = 0.0f;
    bool turboUse = false;
    /// Set by a turbo pickup that stopped the turbo (the developer panel has none; kept for the HUD).
    bool TakeTurbo = false;
    /// The run's rubies and mission counters, as a race keeps them.
    RunTally tally;

    /// What the scene says it did, for the developer's log and the scene's test.
    static constexpr const char* kLogPrefix = "HudRoad: ";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool ConsumeTakeTurbo() override;
    int MissionCount(Progress::MissionType type) const override;
    void SetMissionRubyGated(int rubies) override;
    void SetMissionCurrentDistance(int distance) override;
    void SetCarAnDeath() override;
    void ShowWinWindowMissions() override;

    void PauseRace() override;
    void ResumeRace() override;
    /// The developer panel's actions.
    void SuperBonus(int kind);
    void OfferRevive();
    void AddRubies();
    void AddTicket();
    /// The finish and game-over windows with made-up tallies; each button closes them again.
    void ShowWon();
    void ShowLost();
    /// The arena's window after a short run, the won mission's window, and the lost mission's
    /// game over (the last one shown: the game-over window keeps the mission's buttons).
    void ShowArena();
    void ShowMissionWon();
    void ShowMissionLost();
    /// The arena run's distance while the arena window is up, else 0.
    float CarDistance() const override;
    /// Measures the HUD on this screen and logs every overlap (as an error) or that there is none.
    void CheckLayout();

private:
    engine::Routine Run();
    void StartRun();
    engine::Routine WaitForStart();
    void Wire(GuiContainer& gui);
    void Go();
    void Fire();
    void ShowPanels(bool shown) const;
    void CloseResult(const char* what);
    void ShowFinish(GUIFinishWindow& window);
    GuiContainer* Gui() const;

    engine::Ref<GuiContainer> gui_;
    std::uint8_t savedPack_ = 1;
    std::uint8_t savedLevel_ = 1;
    bool running_ = false;
    float arenaDistance_ = 0.0f;
};

/// Registers the developer scene "HudRoad".
void RegisterHudRoad(engine::SceneManager& scenes);
