#pragma once
// The developer scene "GUI_test_model": the race HUD without a race. The HUD's controls drive a
// small test body, fake ruby tallies stand in for the race, and two columns of immediate-mode
// buttons fill the tallies and open the finish, game-over, booster and revive windows with fixed
// prices, and the pause window with the level "100500". Nothing in the game loads this scene.

#include <functional>

#include "core/RunTally.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class SceneManager;
}
class GUI_test_car_controller;
class GuiContainer;

/// The fake tallies of the scene: the run tally's pickups (`rubins`), kills (`rubinsAi`) and bonus.
class GUI_test_mock_race_manager : public engine::Component {
public:
    RunTally tally;

    int allRubins() const { return tally.Total(); }
};

class GUI_test_model : public engine::GuiBehaviour {
public:
    static constexpr const char* kScene = "GUI_test_model";
    static constexpr float buttonWidth = 250.0f;
    static constexpr float buttonHeigh = 35.0f;
    static constexpr float kColumnWidth = 260.0f;
    static constexpr float kTop = 10.0f;
    static constexpr float kRowStep = 45.0f;
    /// The pause window's level text.
    static constexpr const char* kPauseLevel = "100500";

    engine::Ref<GuiContainer> _gui;
    engine::Ref<GUI_test_mock_race_manager> raceManager;
    engine::Ref<GUI_test_car_controller> car;
    int rotationDir = 0;
    bool turboUse = false;
    std::function<void(bool)> turboAvailable;
    std::function<void(bool)> fireAvailable;
    int TurboPrice = 100;
    int HealthPrice = 150;
    int turboBoost = 0;
    int healthBoost = 2;
    int restoreBoost = 1;
    int RefreshPrice = 1000;
    int rub = 5000;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // The buttons' effects.
    void AddRubins(int RunTally::*tally, int amount);
    void SimulateWon();
    void SimulateFail();
    void Restart();
    void BoostersTest();
    void BoostRestoreTest();
    void AddBombs();
    void AddHalfTurbo();
    /// The top-right button of the controls.
    void PauseTest();
    /// Opens the garage's coins-and-fuel window on its coins panel; its close offers the revive
    /// again.
    void CoinsAndFuelTest();

private:
    engine::Routine LoadHud();
    void Wire(GuiContainer& gui);
    void ShowPanels(bool shown) const;
    bool Button(const char* caption);
    void RefreshBoosters(bool turboBought, bool healthBought);

    float offset1 = kTop;
    int _column = 1;
    bool turboBought_ = false;
    bool healthBought_ = false;
};

/// Registers the developer scene "GUI_test_model".
void RegisterGuiTestModel(engine::SceneManager& scenes);
