#pragma once
// The race HUD scene "GUI" loaded headless on a phone-shaped screen, with a recording stand-in of
// the race controller installed, fresh preferences, and helpers to reach the widgets by type.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/RaceHudCalls.hpp"
#include "services/ScreenTest.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "services/ServiceFakes.hpp"

namespace hud::test {

/// Records every call the HUD makes on the race controller and answers with what a test sets.
class RecordingRace : public engine::Component, public RaceHudCalls {
public:
    bool takeTurbo = false;
    std::array<int, 6> counts{};
    int rubyGated = -1;
    int distance = -1;
    int anDeath = 0;
    int winWindows = 0;
    float carDistance = 0.0f;
    int restarts = 0;
    /// The active car when Restart was called.
    int restartCar = -1;

    bool ConsumeTakeTurbo() override {
        const bool was = takeTurbo;
        takeTurbo = false;
        return was;
    }
    int MissionCount(Progress::MissionType type) const override {
        return counts[static_cast<std::size_t>(type)];
    }
    void SetMissionRubyGated(int rubies) override { rubyGated = rubies; }
    void SetMissionCurrentDistance(int d) override {
        distance = d;
        counts[static_cast<std::size_t>(Progress::MissionType::Distance)] = d;
    }
    void SetCarAnDeath() override { ++anDeath; }
    void ShowWinWindowMissions() override { ++winWindows; }
    float CarDistance() const override { return carDistance; }
    void Restart() override {
        ++restarts;
        restartCar = Progress::shop().activeCar;
    }
};

inline void ResetGameStatics() {
    Game::p_currentState = Game::gameState::None;
    Game::p_previousState = Game::gameState::Menu;
    Game::hooks = {};
    QuitGame::hooks = {};
}

class HudTest : public services::test::ScreenTest {
protected:
    explicit HudTest(int width = 1280, int height = 720) : ScreenTest(width, height) {}

    void SetUp() override {
        ScreenTest::SetUp();
        display_->SetDrawOnDemand(true);  // layout and hits need no pixels
        ResetGameStatics();
        RegisterRaceHud(eng_.Scenes());
        cross_views::RegisterTemplates(eng_.GetTemplates());  // the result windows' promotion panel
        eng_.Scenes().Load("GUI");
        Step();
        gui_ = GuiContainer::Find();
        ASSERT_NE(gui_, nullptr);
        race_ = &engine::CreateObject("_raceLogic").AddComponent<RecordingRace>();
        RaceHudCalls::Install(*race_);
        Step();  // the widgets' first run
    }
    void TearDown() override {
        RaceHudCalls::Uninstall();
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::Close();
        ResetGameStatics();
        ScreenTest::TearDown();
    }

    /// Frames covering `seconds` of real time at 60 frames a second.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    GuiContainer& Gui() const { return *gui_; }

    GuiContainer* gui_ = nullptr;
    RecordingRace* race_ = nullptr;
};

}  // namespace hud::test
