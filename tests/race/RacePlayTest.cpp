// What a new player met in the race scene: the booster lesson of a later pack, the booster offer
// after a revive offer ran out, the promotion over the next race, the HUD on a 4:3 screen, and a
// keyboard that passes every window with Return as Escape leaves it.

#include <gtest/gtest.h>

#include <string>

#include "RaceSceneFixture.hpp"
#include "engine/platform/Input.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/HudLayout.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

namespace race::test {
namespace {

using engine::Input;
using engine::Key;
using State = Game::gameState;

class RacePlayTest : public RaceSceneTest {
protected:
    using RaceSceneTest::RaceSceneTest;

    /// A key of the window's keyboard pressed for a frame, then let go.
    void Press(Key key) {
        Input::WindowKeyDown(key);
        Step();
        Input::WindowKeyUp(key);
        Step();
    }
    /// The booster offer is open and its opening has played.
    void WaitForOffer() {
        ASSERT_TRUE(StepUntil([this] { return Shown("booster_turbo"); }, 300)) << "no booster offer";
        Step(30);
    }
    /// The layout check's problems, one per line.
    std::string LayoutProblems() const {
        std::string out;
        for (const std::string& p : hud_layout::Check(Gui()).problems) out += p + "\n";
        return out;
    }
    float Bombs() { return Car().BombModule()._Barrel().Value(); }
};

TEST_F(RacePlayTest, TheBoosterLessonOfALaterPackWaitsForBothBoostersAndGoesWithPlay) {
    // The lesson is due: the race gifts one booster of each kind and teaches them on 2-3.
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 0);
    Enter(2, 3);
    WaitForOffer();
    EXPECT_FALSE(Shown("btn_Play"));
    Tap("booster_turbo");
    Step(3);
    EXPECT_FALSE(Shown("btn_Play")) << "one booster taken: the lesson still waits for the other";
    Press(Key::Return);
    EXPECT_FALSE(Tally().isStarted);
    Tap("booster_health");
    Step(2);
    ASSERT_TRUE(Shown("btn_Play"));
    Tap("btn_Play");
    ASSERT_TRUE(StepUntil([this] { return Tally().isStarted; }, 600)) << "the countdown never ended";
    Step(30);
    EXPECT_FALSE(Gui().interface_Boosters->Owner().ActiveSelf()) << "the offer stands over the race";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GUIBoosters::kTutorialBoosters), 2);
}

TEST_F(RacePlayTest, AfterARevivesOfferRanOutTheNextOfferHasItsPlayWithNothingToTake) {
    // A player who never took a booster from stock, with a restore booster, no other stock and no
    // rubies to buy one: without Play nothing would leave the next offer.
    Progress::Shop& shop = Progress::shop();
    shop.restoreBoost = 1;
    shop.turboBoost = 0;
    shop.healthBost = 0;
    shop.currency = 0;
    shop.turboBoostTutorial = true;
    shop.healthBoostTutorial = true;
    Enter(2, 3);
    Go();
    KillCar();
    ASSERT_TRUE(StepUntil([this] { return Shown("booster_revive"); }, 300)) << "no revive offer";
    ASSERT_TRUE(StepUntil([this] { return Shown("gameover_restart"); }, 900)) << "the offer never ran out";
    Seconds(1.0);
    Tap("gameover_restart");
    WaitForOffer();
    ASSERT_TRUE(Shown("btn_Play"));
    Tap("btn_Play");
    EXPECT_TRUE(StepUntil([this] { return Tally().isStarted; }, 600)) << "the restarted run never began";
}

TEST_F(RacePlayTest, OnTheSecondLevelOnlyAGiftStillInStockHoldsPlayBack) {
    // The health booster was never taken from stock (its first-take flag stands); the turbo was.
    struct Case {
        int healthStock;
        bool playAtOnce;
    } const cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("health stock " + std::to_string(c.healthStock));
        Progress::Shop& shop = Progress::shop();
        shop.turboBoost = 0;
        shop.healthBost = c.healthStock;
        shop.currency = 0;
        shop.turboBoostTutorial = false;
        shop.healthBoostTutorial = true;
        Enter(1, 2);
        WaitForOffer();
        EXPECT_EQ(Shown("btn_Play"), c.playAtOnce);
        if (!c.playAtOnce) {
            Tap("booster_health");
            Step(2);
            EXPECT_TRUE(Shown("btn_Play")) << "the gift taken, Play comes";
        }
    }
}

TEST_F(RacePlayTest, ThePromotionGoesWithTheFinishWindowAndStaysAwayOverTheNextRace) {
    Progress::levels().Max_Active_Level = 3;  // the promotion shows from level 3 on
    Enter(1, 3);
    Go();
    CrossFinish();
    const GUIFinishWindow& finish = *Gui().windows_finish;
    ASSERT_TRUE(StepUntil([&finish] { return finish.CrossPromo->ActiveSelf(); }, 600)) << "no promotion";
    Tap("finish_next");
    WaitForOffer();
    EXPECT_FALSE(finish.CrossPromo->ActiveSelf()) << "the promotion stands over the next offer";
    Go();
    Seconds(2.0);
    EXPECT_FALSE(finish.CrossPromo->ActiveSelf());
}

TEST_F(RacePlayTest, AKeyboardPassesEveryWindowWithReturnAndPausesWithEscape) {
    Enter(1, 3);
    WaitForOffer();
    const float bombs = Bombs();
    Press(Key::Return);
    ASSERT_TRUE(StepUntil([this] { return Tally().isStarted; }, 600)) << "Return is not the offer's GO";
    Step(10);
    Press(Key::Escape);
    ASSERT_TRUE(Shown("btn_resume")) << "Escape does not pause";
    Press(Key::Return);
    EXPECT_FALSE(Shown("btn_resume")) << "Return is not the pause window's Resume";
    EXPECT_EQ(Game::p_currentState, State::Race);
    CrossFinish();
    ASSERT_TRUE(StepUntil([this] { return Shown("finish_next"); }, 300));
    Seconds(1.0);
    Press(Key::Return);
    ASSERT_TRUE(StepUntil([this] { return Logic().level == 4 && Shown("booster_turbo"); }, 600))
        << "Return is not the finish window's Next";
    EXPECT_EQ(Bombs(), bombs) << "a Return a window took dropped a bomb";
}

/// The same race on a 4:3 tablet.
class RacePlayTabletTest : public RacePlayTest {
protected:
    RacePlayTabletTest() : RacePlayTest(800, 600) {}
};

TEST_F(RacePlayTabletTest, TheHudAndTheFinishWindowKeepTheirPartsApart) {
    Progress::levels().tickets = 1;  // the wheel hint comes over the finish window
    Enter(1, 3);
    WaitForOffer();
    EXPECT_EQ(LayoutProblems(), "") << "the booster offer";
    Go();
    Seconds(3.0);
    EXPECT_EQ(LayoutProblems(), "") << "racing";
    CrossFinish();
    ASSERT_TRUE(StepUntil([this] { return Gui().interface_tutorial_result_fortune->ActiveSelf(); }, 600));
    Seconds(2.0);
    EXPECT_EQ(LayoutProblems(), "") << "the finish window with its hint and promotion";
}

}  // namespace
}  // namespace race::test
