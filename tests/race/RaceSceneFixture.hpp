#pragma once
// The race scene "Race" played headless on a phone-shaped screen, with every template the game
// registers for a race: a run of any pack and level built through the entrance, helpers to get
// through the booster offer and the countdown, and the controller, tally and HUD at hand.

#include <gtest/gtest.h>

#include <functional>

#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/EntranceScript.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/RaceTemplates.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudScene.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "services/ScreenTest.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/GameLayers.hpp"

namespace race::test {

class RaceSceneTest : public services::test::ScreenTest {
protected:
    RaceSceneTest() : RaceSceneTest(1280, 720) {}
    RaceSceneTest(int width, int height) : ScreenTest(width, height) {}

    void SetUp() override {
        ScreenTest::SetUp();
        display_->SetDrawOnDemand(true);
        GameLayers::Load();
        ResetStatics();
        RegisterRaceTemplates(eng_.GetTemplates());
        RegisterRaceHud(eng_.Scenes());
        RegisterRace(eng_.Scenes());
        Progress::gameEnergy().isInfinite = false;
        SetFuel(50);
        // The booster gift and its lesson are done: later levels open the plain offer.
        engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 2);
        // So are the first-race tutorial and the ticket hint, which freeze the game.
        engine::PlayerPrefs::SetInt(TutorialRace::kTutorialRace, 1);
        engine::PlayerPrefs::SetInt(TutorialGUI::kTutorialTicket, 1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::Close();
        ResetStatics();
        ScreenTest::TearDown();
    }
    static void ResetStatics() {
        Game::p_currentState = Game::gameState::None;
        Game::p_previousState = Game::gameState::Menu;
        Game::hooks = {};
        QuitGame::hooks = {};
        AdvertWrapper::AdvertRevive = false;
    }
    /// The fuel record, and the fuel object built again from it with no refill due.
    static void SetFuel(int energy) {
        Progress::gameEnergy().energy = energy;
        Progress::gameEnergy().lastAddedDate = WriteFuelText(DateTime::Now());
        GameEnergyLogic::Reset();
    }
    /// Opens a level of a pack and makes it the active one.
    static void Activate(int pack, int level) {
        Progress::Levels& levels = Progress::levels();
        levels.active_pack = static_cast<Progress::byte>(pack);
        levels.active_level = static_cast<Progress::byte>(level);
        levels.Pack(pack).isOpen = true;
        levels.Pack(pack).Level(level).isOpen = true;
    }
    /// Frames until `done` holds, at most `limit`; false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Loads "Race" for a level and runs the entrance to the controller's set-up.
    void Enter(int pack, int level) {
        Activate(pack, level);
        eng_.Scenes().Load(EntranceScript::kScene);
        Step();  // the scene before goes
        ASSERT_TRUE(StepUntil([] {
            const RaceLogic* r = RaceLogic::Find();
            return r && r->car && r->gui;
        })) << "the entrance handed nothing over";
    }
    /// Leaves the booster offer (when open) and waits out the countdown.
    void Go() {
        Step(2);
        if (Shown("btn_Play")) Tap("btn_Play");
        // The booster lesson puts the state back to Race for a frame: the tally tells the start.
        ASSERT_TRUE(StepUntil(
            [this] {
                return Game::p_currentState == Game::gameState::Race && Logic().race && Tally().isStarted;
            },
            600))
            << "the countdown never ended";
        Step(2);  // the tally sees the car behind the finish
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    RaceLogic& Logic() const { return *RaceLogic::Find(); }
    RaceManager& Tally() const { return *Logic().race; }
    Car2DController& Car() const { return *Logic().car; }
    GuiContainer& Gui() const { return *Logic().gui; }
    /// Puts the car past the finish marker; the tally sees it on its next frame.
    void CrossFinish() {
        engine::Vec3 at = Tally().finish->GetTransform().Position();
        at.x += 3.0f;
        at.y += 2.0f;
        Car().GetTransform().SetPosition(at);
        Step(2);
    }
    /// Kills the player's car through its health.
    void KillCar() {
        Car().HealthModule().ChangeHealth(-1.0e6f);
        Step(2);
    }
};

}  // namespace race::test
