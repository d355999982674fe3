// The garage's entry point: the first opening in a scene waits in real time for the placed garage,
// a second request meanwhile is dropped, later openings are immediate; closing returns to the state
// the scene asks for (the menu's and the gallery's garage return to their screen) and runs the callback of
// the opening before it; Back closes the top window first and does nothing while the garage loads; a build
// without the garage's templates gives up at once, and one without the coins-and-fuel window's scene
// shows the no-video panel in its place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "garage/GarageFixture.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "meta/scenes/MetaScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "services/ServiceFakes.hpp"
#include "services/social/SocialTemplates.hpp"

namespace garage::test {
namespace {

using State = Game::gameState;

class EntryPointTest : public GarageTest {};

TEST_F(EntryPointTest, TheFirstOpeningTakesTwoRealSecondsAndASecondRequestMeanwhileIsDropped) {
    const double start = engine::Time::RealtimeSinceStartup();
    int closed = 0;
    GUI_shop& shop = GUI_shop::instance();
    shop.ShowShop([&closed] { ++closed; });
    shop.ShowShop({});  // the same frame: dropped
    EXPECT_EQ(Game::p_currentState, State::Shop);
    ASSERT_TRUE(StepUntil([this] { return IsOpen(); }));
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - start, 2.0);
    EXPECT_EQ(eng_.FindObjectsOfType<ShopModel>(true).size(), 1u) << "the garage was placed once";
    EXPECT_EQ(eng_.FindObjectsOfType<OnGarageLoaded>(true).size(), 0u) << "the cover went";
    EXPECT_TRUE(Game::instance().innerStates.empty()) << "shop_load left the Back stack";

    // Closed and opened again in the same scene: at once.
    TapShown("shop_close");
    ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
    EXPECT_EQ(closed, 1);
    shop.ShowShop({});
    EXPECT_TRUE(Model().isShopOpen) << "opened in the same frame";
    EXPECT_TRUE(StepUntil([this] { return IsOpen(); })) << "the rollers went up";
}

TEST_F(EntryPointTest, BackDoesNothingWhileTheGarageLoads) {
    GUI_shop::instance().ShowShop({});
    Step();
    PressBack();
    EXPECT_EQ(Game::p_currentState, State::Shop);
    ASSERT_FALSE(Game::instance().innerStates.empty());
    EXPECT_EQ(Game::instance().innerStates.back().inner_id, kShopLoad);
    EXPECT_TRUE(StepUntil([this] { return IsOpen(); }));
}

TEST_F(EntryPointTest, BackClosesTheConfirmPanelFirstThenTheGarage) {
    Game::OnStateChange(State::Finish);
    int closed = 0;
    Open(&closed);
    if (!Model().isUpg) TapShown("tab_upgrades");
    TapShown("upgrade_1/1");
    ASSERT_TRUE(Shown("confirmPanel"));
    PressBack();
    EXPECT_FALSE(Shown("confirmPanel"));
    EXPECT_EQ(Game::p_currentState, State::Shop);
    PressBack();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Game::p_currentState, State::Finish) << "closed outside the gallery: back to the result window";
    EXPECT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
}

TEST_F(EntryPointTest, EachCloseRunsTheCallbackOfTheOpeningBeforeIt) {
    std::vector<char> calls;
    GUI_shop::instance().ShowShop([&calls] { calls.push_back('a'); });
    ASSERT_TRUE(StepUntil([this] { return IsOpen(); }));
    GUI_shop::instance().HideShop();
    GUI_shop::instance().ShowShop([&calls] { calls.push_back('b'); });
    GUI_shop::instance().HideShop();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
}

TEST_F(EntryPointTest, ClosingInTheGalleryReturnsToTheGalleryState) {
    eng_.Scenes().Register(kGalleryScene, [] {});
    eng_.Scenes().Load(kGalleryScene);
    Step();
    Open();
    GUI_shop::instance().HideShop();
    EXPECT_EQ(Game::p_currentState, State::Levels);
}

// The gallery's windows have their own test (GalleryWindowsBackTest).
TEST_F(EntryPointTest, BackFromTheGarageOfTheMenuReturnsToTheMenu) {
    RegisterSocialTemplates(eng_.GetTemplates());
    EndlessLevelInfo::Register(eng_.GetTemplates());
    RegisterCoreScenes(eng_.Scenes());
    RegisterMetaScenes(eng_.Scenes());
    RegisterGalleryScenes(eng_.Scenes());
    // The menu's garage button works once level 1-2 is open; the gallery opens with no tutorial or
    // daily bonus over it.
    Progress::levels().Pack(1).Level(2).isOpen = true;
    Progress::shop().NeedForDB = false;
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
    struct Case {
        const char* scene;
        const char* button;
    };
    for (const Case& c : {Case{kMenuScene, "btnShop"}}) {
        SCOPED_TRACE(c.scene);
        eng_.Scenes().Load(c.scene);
        Step(3);
        TapShown(c.button);
        ASSERT_TRUE(StepUntil([this] { return IsOpen(); })) << "the garage did not open";
        EXPECT_EQ(Game::p_currentState, State::Shop);
        PressBack();
        ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); }));
        EXPECT_EQ(Game::p_currentState, State::Menu);
        EXPECT_EQ(eng_.Scenes().ActiveName(), c.scene);
        // A second Back is the menu's own: it starts the quit gesture and leaves the scene where it is
        // (a result window's state would load the gallery).
        PressBack();
        Step(2);
        EXPECT_EQ(eng_.Scenes().ActiveName(), c.scene);
    }
}

TEST_F(EntryPointTest, TheRaceAndTheBackKeyReachTheGarageThroughTheInstalledCalls) {
    ASSERT_TRUE(RaceShopHooks::HasGarage());
    int closed = 0;
    RaceShopHooks::ShowShop([&closed] { ++closed; });
    ASSERT_TRUE(StepUntil([this] { return IsOpen(); }));
    ASSERT_TRUE(QuitGame::hooks.hideShop);
    PressBack();
    EXPECT_EQ(closed, 1);
    // The coins-and-fuel request opens the window over the scene; its close runs the action.
    int ran = 0;
    RaceShopHooks::ShowBuyCanvasWindow(true, [&ran] { ++ran; });
    ASSERT_TRUE(StepUntil([this] { return Shown("getCoinsContent"); }));
    EXPECT_EQ(ran, 0);
    PressBack();
    EXPECT_EQ(ran, 1);
}

class NoGarageTest : public GarageTest {
protected:
    bool RegistersGarage() const override { return false; }
};

TEST_F(NoGarageTest, AMissingGarageTemplateFailsAtOnceAndLeavesBackWorking) {
    services::test::LogLines log;
    garage::InstallGarageCalls();
    GUI_shop& shop = GUI_shop::instance();
    shop.ShowShop({});
    EXPECT_FALSE(shop.initing);
    EXPECT_TRUE(Game::instance().innerStates.empty()) << "shop_load was taken off the Back stack";
    EXPECT_EQ(log.Count("Error loading GarageLoad"), 1);
    PressBack();
    EXPECT_EQ(Game::p_currentState, State::Finish);
}

TEST_F(NoGarageTest, WithoutTheWindowsSceneTheCoinsAndFuelRequestShowsTheNoVideoPanel) {
    RegisterMetaScenes(eng_.Scenes());
    garage::InstallGarageCalls();
    Game::OnStateChange(State::Finish);
    int ran = 0;
    RaceShopHooks::ShowBuyCanvasWindow(true, [&ran] { ++ran; });
    ASSERT_TRUE(StepUntil([] {
        const engine::SceneObject* panel = NoVideoAvailable::FindPanel();
        return panel && panel->ActiveInHierarchy();
    }));
    EXPECT_TRUE(NoVideoAvailable::IsActive);
    EXPECT_EQ(Game::p_currentState, State::NoVideo);
    PressBack();
    EXPECT_FALSE(NoVideoAvailable::IsActive);
    EXPECT_EQ(Game::p_currentState, State::Finish);
    EXPECT_EQ(ran, 0) << "no window opened, so none closed";
}

}  // namespace
}  // namespace garage::test
