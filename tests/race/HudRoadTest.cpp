// The developer scene "HudRoad" driven headless as its script drives it: the loading screen, the
// booster offer and its hint, the countdown, two thumbs on the controls, the pause window by its
// button and by Back, the super-bonus timers and the revive offer, with the car answering.

#include <gtest/gtest.h>

#include "HudFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Image.hpp"
#include "race/dev/HudRoad.hpp"
#include "race/hud/BoostTimer.hpp"
#include "race/hud/GUIControllsButton.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/GameLayers.hpp"

namespace hud::test {
namespace {

class HudRoadTest : public services::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        display_->SetDrawOnDemand(true);
        ResetGameStatics();
        GameLayers::Load();
        RegisterRaceHud(eng_.Scenes());
        RegisterHudRoad(eng_.Scenes());
        eng_.Scenes().Load("HudRoad");
        Step();
        race_ = eng_.FindObjectOfType<HudRoadRace>();
        ASSERT_NE(race_, nullptr);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::PlayerPrefs::Close();
        ResetGameStatics();
        engine::Layers::Reset();
        ScreenTest::TearDown();
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    /// Frames until the named object shows (at most `limit`).
    bool WaitFor(const std::string& name, int limit = 600) {
        for (int i = 0; i < limit && !Shown(name); ++i) Step();
        return Shown(name);
    }
    GuiContainer& Gui() const { return *GuiContainer::Find(); }
    float CarX() const { return race_->car.root->GetTransform().Position().x; }

    HudRoadRace* race_ = nullptr;
    services::test::LogLines log_;
};

TEST_F(HudRoadTest, ARunFromTheLoadingScreenThroughTheControlsPauseTimersAndRevive) {
    Step();  // the scene's first run
    ASSERT_TRUE(Shown("Preloader")) << "the run opens on the loading screen";
    ASSERT_TRUE(WaitFor("booster_turbo"));
    EXPECT_FALSE(Shown("btn_Play")) << "the hint holds Play back until both boosters are tried";
    EXPECT_FALSE(Shown("Preloader"));
    EXPECT_EQ(log_.Count("HudRoad: loaded"), 1);
    // A fresh player's first offer teaches both boosters with the game frozen.
    Seconds(0.5);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Tap("booster_turbo");
    Tap("booster_health");
    Step();
    Tap("btn_Play");
    EXPECT_EQ(log_.Count("HudRoad: offer closed"), 1);
    const float start = CarX();
    Seconds(6.0);
    ASSERT_EQ(log_.Count("HudRoad: race started"), 1) << "the countdown ran";
    EXPECT_EQ(Game::p_currentState, Game::gameState::Race);

    // Tilt with one thumb while the other holds the turbo.
    engine::Input::FingerDown(1, CentreOf("btn_tilt_left"));
    engine::Input::FingerDown(2, CentreOf("btn_turbo"));
    Step(5);
    EXPECT_EQ(race_->rotationUse, -1.0f);
    EXPECT_TRUE(race_->turboUse);
    EXPECT_EQ(Gui().interface_Controlls->buttonTiltLeft->type, GUIControllsButton::Type::Pressed);
    const auto* turbo = dynamic_cast<const Car2DTurboModule*>(race_->car.power.Get());
    ASSERT_NE(turbo, nullptr);
    EXPECT_TRUE(turbo->boostUsed) << "the turbo burns the booster's pool first";
    engine::Input::FingerUp(1, CentreOf("btn_tilt_left"));
    engine::Input::FingerUp(2, CentreOf("btn_turbo"));
    Step(2);
    EXPECT_EQ(race_->rotationUse, 0.0f);
    EXPECT_FALSE(race_->turboUse);
    Tap("btn_bomb");
    EXPECT_EQ(log_.Count("HudRoad: bomb"), 1);
    Seconds(2.0);
    EXPECT_GT(CarX(), start + 5.0f) << "the car drives itself";

    // The pause window by its button and by Back, and back to the race.
    Tap("btn_pause");
    EXPECT_TRUE(Shown("PauseWindow"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("btn_tilt_left")) << "the controls hide under the pause window";
    Tap("btn_resume");
    EXPECT_FALSE(Shown("PauseWindow"));
    EXPECT_EQ(Game::p_currentState, Game::gameState::Race);
    PressBack();
    EXPECT_TRUE(Shown("PauseWindow"));
    PressBack();
    EXPECT_FALSE(Shown("PauseWindow"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // Each super-bonus timer.
    for (const char* bonus : {"dev_cloud", "dev_meteors", "dev_frozen"}) {
        Tap(bonus);
        EXPECT_GT(Gui().interface_BoostTimer->t, 0.0f) << bonus;
    }
    const BoostTimer& timer = *Gui().interface_BoostTimer;
    EXPECT_TRUE(timer.Icons[2].Ico->Owner().ActiveSelf());
    EXPECT_FALSE(timer.Icons[0].Ico->Owner().ActiveSelf()) << "each bonus replaced the one before";

    // The revive offer with its hint (armed by the gift), tapped.
    Tap("dev_revive");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Tap("booster_revive");
    EXPECT_EQ(log_.Count("HudRoad: revived"), 1);
    EXPECT_EQ(log_.Count("HudRoad: game over"), 0);
}

}  // namespace
}  // namespace hud::test
