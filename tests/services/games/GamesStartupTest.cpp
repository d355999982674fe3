// The games services as the splash brings them up: achievements set up, the sign-in wait started
// and the saves-found handler subscribed once, fuel spent counted for the achievements; and the
// developer scene "TestAch".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Notifications.hpp"
#include "engine/platform/Prefs.hpp"
#include "services/ServiceFakes.hpp"
#include "services/games/FakeGamesService.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/GamesScenes.hpp"
#include "services/games/TestAch.hpp"
#include "services/startup/StartupScenes.hpp"

namespace {

// Loads registered scenes by name in the test engine, lets frames pass and checks what the scene
// code did to the static state of GameCenter and GameCenterWrapper and to the recorded services.
// Scenes must be registered in SetUp before a test can load them. Both game-centre classes keep
// their state between tests, so they are reset on both sides of each one. The first test follows
// the way from the splash to the menu; the second stays in the developer scene.
class GamesStartupTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        GameCenter::ResetForTests();
        GameCenterWrapper::ResetForTests();
        engine::platform::SetNotifications(nullptr);
        RegisterStartupScenes(eng_.Scenes());
        RegisterCoreScenes(eng_.Scenes());
        RegisterGamesScenes(eng_.Scenes());
    }
    void TearDown() override {
        engine::platform::SetGamesService(nullptr);
        engine::platform::SetNotifications(nullptr);
        engine::platform::SetAnalytics(nullptr);
        GameCenter::ResetForTests();
        GameCenterWrapper::ResetForTests();
        engine::PlayerPrefs::Close();
    }

    std::shared_ptr<services::test::FakeGamesService::Record> games_ =
        services::test::FakeGamesService::Install();
    std::shared_ptr<services::test::RecordingAnalytics::Log> analytics_ =
        services::test::RecordingAnalytics::Install();
    services::test::LogLines logs_;
};

TEST_F(GamesStartupTest, TheSplashSetsUpAchievementsAndWaitsForASignedInPlayer) {
    ASSERT_TRUE(Progress::shop().foundProgress);
    eng_.Scenes().Load("Splash");
    Frames(5);
    EXPECT_TRUE(GameCenter::isInited());
    EXPECT_TRUE(GameCenterWrapper::isInited());
    EXPECT_NE(eng_.Find(Game::kObjectName, true), nullptr);
    EXPECT_EQ(GameCenterWrapper::OnAvailableSaveFound().Count(), 1u) << "the manager and the splash, once";
    // Nobody is signed in yet, so the wait must not have asked for a slot.
    EXPECT_TRUE(games_->opened.empty());

    // Paid starts count fuel for the achievements, also while fuel is unlimited.
    ASSERT_TRUE(Progress::gameEnergy().isInfinite);
    // Only a rise is checked, so the price of a race can change without touching this test.
    const int before = Progress::achievements().fuelSpend;
    ASSERT_TRUE(GameEnergyLogic::GetFuelForRace());
    EXPECT_GT(Progress::achievements().fuelSpend, before);

    // The wait outlives the splash: a player signed in at the menu gets the slot read.
    Frames(400);
    // Makes sure the splash scene is really gone; otherwise the sign-in below would not show that
    // the wait survives it.
    ASSERT_EQ(eng_.Scenes().ActiveName(), "Menu");
    // Sets the flag in the record without any notification. The wait has to notice it by asking
    // the service again, and one frame must be enough.
    games_->signedIn = true;
    Frames(1);
    EXPECT_EQ(games_->opened, std::vector<std::string>{"md"});
}

TEST_F(GamesStartupTest, TheTestSceneCountsItsScoreAndGoesBackToTheFirstScene) {
    auto display = engine::Display::CreateHeadless(1280, 720);
    ASSERT_NE(display, nullptr);
    // SetCurrent is given a plain pointer; `display` stays the owner and must live as long as it
    // is current.
    engine::Display::SetCurrent(display.get());
    eng_.Scenes().Load("TestAch");
    Frames(3);
    engine::SceneObject* obj = eng_.Find("TestAch", false);
    ASSERT_NE(obj, nullptr);
    TestAch& test = *obj->GetComponent<TestAch>();
    EXPECT_EQ(test.score, 100);
    // One submission adds 100 to the score: 100 becomes 200.
    test.SubmitScore();
    EXPECT_EQ(test.score, 200);
    test.SetPanels(false);
    Frames(2);
    EXPECT_FALSE(test.achievementsPanel);
    TestAch::Back();
    Frames(2);
    // Compared with the front of the scene list and not with a fixed name, so the test follows the
    // registration order.
    EXPECT_EQ(eng_.Scenes().ActiveName(), eng_.Scenes().Names().front());
    // Unset before `display` is destroyed at the end of the test, or the engine would keep a
    // pointer to a dead object.
    engine::Display::SetCurrent(nullptr);
}

}  // namespace
