// Windows over the live gallery hand it its own state back when they close: after the garage, the
// arena briefing (and the garage opened from it) or the daily bonus, Back in the gallery goes to the
// main menu instead of starting the quit gesture.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Prefs.hpp"
#include "garage/GarageFixture.hpp"
#include "meta/CellContainerArena.hpp"
#include "meta/DailyView.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "meta/scenes/MetaScenes.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "services/social/SocialTemplates.hpp"

namespace garage::test {
namespace {

using State = Game::gameState;

// Runs each window through one shared loop: set the daily bonus switches, load the gallery, open
// and close the window, check the state, then press Back. The engine and Progress live on from
// case to case, so a case starts from what the previous one left, apart from the switches and the
// scene that the loop sets again.
class GalleryWindowsBackTest : public GarageTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the static state and loads the garage's
        // developer scene; the registrations below add to that same engine.
        GarageTest::SetUp();
        RegisterSocialTemplates(eng_.GetTemplates());
        EndlessLevelInfo::Register(eng_.GetTemplates());
        RegisterCoreScenes(eng_.Scenes());
        RegisterMetaScenes(eng_.Scenes());
        RegisterGalleryScenes(eng_.Scenes());
        Progress::Levels& levels = Progress::levels();
        for (int l = 1; l <= 9; ++l) levels.Pack(1).Level(l).isOpen = true;
        engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
        Progress::shop().NeedForDB = false;
    }
    // The search also takes inactive objects, so finding a view is not enough: it must be active
    // in the hierarchy too. With no view at all the answer is false.
    bool DailyShown() const {
        const DailyView* daily = eng_.FindObjectOfType<DailyView>(true);
        return daily && daily->Owner().ActiveInHierarchy();
    }
    // Closing takes some frames, hence the wait. A failed ASSERT here leaves only this helper, and
    // its caller runs on.
    void CloseGarage() {
        TapShown("shop_close");
        ASSERT_TRUE(StepUntil([this] { return !Shown("shopContent"); })) << "the garage did not close";
    }
};

TEST_F(GalleryWindowsBackTest, BackAfterAWindowClosesOverTheGalleryGoesToTheMenu) {
    struct Case {
        const char* window;
        std::function<void()> openAndClose;
    };
    // A failed ASSERT inside one of these lambdas ends that lambda alone; the loop still makes its
    // checks after it.
    const Case cases[] = {
        {"garage",
         [this] {
             TapShown("btn_garage");
             ASSERT_TRUE(StepUntil([this] { return IsOpen(); })) << "the garage did not open";
             CloseGarage();
         }},
        {"arena briefing",
         [this] {
             TapShown("arena_1");
             ASSERT_TRUE(Shown("ArenaBriefing"));
             EXPECT_EQ(Game::p_currentState, State::OpenWindow);
             TapShown("btnCloseBrifing");
             Step(2);
             EXPECT_FALSE(Shown("ArenaBriefing"));
         }},
        {"garage from the arena briefing",
         [this] {
             // As the briefing's premium button does: the garage opens, then the briefing closes.
             TapShown("arena_1");
             // The state becomes Shop at this call, while the garage is still loading, so the
             // briefing's close on the next line must not put Levels over it.
             GUI_shop::instance().ShowShop({});
             eng_.Find("arena_1", true)->GetComponent<CellContainerArena>()->BrifingClickClose();
             ASSERT_TRUE(StepUntil([this] { return IsOpen(); })) << "the garage did not open";
             Step(2);
             EXPECT_EQ(Game::p_currentState, State::Shop)
                 << "the briefing's close leaves the garage its state";
             EXPECT_FALSE(Shown("ArenaBriefing"));
             CloseGarage();
         }},
        {"daily bonus",
         [this] {
             // No tap opens this window: the switches set before the scene load bring it up.
             ASSERT_TRUE(StepUntil([this] { return DailyShown(); })) << "the daily bonus did not open";
             EXPECT_EQ(Game::p_currentState, State::OpenWindow);
             TapShown("CloseBut");
             ASSERT_TRUE(StepUntil([this] { return !DailyShown(); })) << "the daily bonus did not close";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const bool daily = std::string(c.window) == "daily bonus";
        // Both values are written in every pass, since Progress outlasts a case: true and 1 for
        // the daily bonus, false and 0 for the others.
        Progress::shop().NeedForDB = daily;
        Progress::levels().dayEnded = daily ? 1 : 0;
        eng_.Scenes().Load(kGalleryScene);
        Step(3);
        ASSERT_EQ(eng_.Scenes().ActiveName(), kGalleryScene);
        c.openAndClose();
        // Checked before Back is pressed, so a wrong state shows up apart from a wrong
        // destination.
        EXPECT_EQ(Game::p_currentState, State::Levels);
        EXPECT_EQ(eng_.Scenes().ActiveName(), kGalleryScene);
        PressBack();
        EXPECT_TRUE(StepUntil([this] { return eng_.Scenes().ActiveName() == kMenuScene; }))
            << "Back in the gallery did not go to the menu";
        Step(2);
        EXPECT_EQ(Game::p_currentState, State::Menu);
    }
}

}  // namespace
}  // namespace garage::test
