// The result windows in the HUD scene: count-ups that end on their totals while the game stands
// paused, the fuel animation before Next and Restart, the promotion panel, the one-time hints, the
// arena panel's reward and Take, and the second-car and never-give-up windows over the game over.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HudFixture.hpp"
#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/FakeDoors.hpp"
#include "race/hud/GUIArenaWindow.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "race/hud/SecondCarWindows.hpp"
#include "race/level/EndlessLevInfo.hpp"

namespace hud::test {
namespace {

std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->GetText() : std::string("<none>");
}

// Googletest builds a new fixture object for each test, so the click counters begin at 0 every
// time. Progress, the preferences and the time scale live outside the object, which is why SetUp
// writes the values the tests depend on.
class ResultWindowsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // These are the figures the holdings labels are checked against: 120 coins and 20 fuel. A
        // start costs 5, so 20 pays for one and the label previews 15. Tests that need a mission
        // or an arena run switch the two flags on after this set-up.
        Progress::Shop& shop = Progress::shop();
        shop.currency = 120;
        shop.endlessLevel = false;
        shop.MissionLevel = false;
        Progress::gameEnergy().isInfinite = false;
        SetFuel(20);
        // Progress starts below the third level, which keeps the promotion panel out of the result
        // windows until a test raises it.
        Progress::levels().Max_Active_Level = 1;
        Progress::levels().Max_Active_Pack = 1;
        // The hints are shown once per installation: these tests start after them.
        engine::PlayerPrefs::SetInt(GUIFinishWindow::kTutorialFortune, 1);
        engine::PlayerPrefs::SetInt(GUIFinishWindow::kTutorialShop, 1);
    }
    // The shop and wheel hooks are removed while the HUD scene still exists, before the base class
    // tears it down, so a fake installed by one test is not left for the next.
    void TearDown() override {
        engine::Installed<RaceShopCalls>::Uninstall();
        engine::Installed<RaceWheelCalls>::Uninstall();
        HudTest::TearDown();
    }
    /// The fuel record and the fuel object built again from it.
    static void SetFuel(int energy) {
        // The record has to be complete before Reset, because the fuel object is rebuilt from it.
        // With the order turned round it would still hold the previous energy.
        Progress::gameEnergy().energy = energy;
        Progress::gameEnergy().lastAddedDate = WriteFuelText(DateTime::Now());  // no refill due
        GameEnergyLogic::Reset();
    }
    GUIFinishWindow& Finish() const { return *Gui().windows_finish; }
    GUIFinishWindow& Arena() const { return *Gui().windows_finish_arena; }
    GUIGameOverWindow& GameOver() const { return *Gui().windows_gameover; }
    // The order of the callbacks matters: next, levels, wheel, shop, restart. The game-over window
    // takes restart first and has no next. Each callback just counts, so a test can tell an
    // ignored tap (0) from a doubled one (2).
    void InitFinish(GUIFinishWindow& w) {
        w.Init([this] { ++next_; }, [this] { ++levels_; }, [this] { ++wheel_; }, [this] { ++shop_; },
               [this] { ++restart_; });
    }

    // Counters run on through a test, across several Show calls, unless the test sets them back
    // itself.
    int next_ = 0;
    int levels_ = 0;
    int wheel_ = 0;
    int shop_ = 0;
    int restart_ = 0;
};

TEST_F(ResultWindowsTest, GameOverAtTimeScaleZeroFinishesItsEntryAndCountsToExactTotals) {
    GameOver().Init([this] { ++restart_; }, [this] { ++levels_; }, {}, {});
    // The game is frozen before Show, so the entry animation and the count-ups can finish only if
    // they don't depend on scaled time.
    engine::Time::SetTimeScale(0.0f);
    GameOver().Show(7, {.Rubins = 37, .RubinsAI = 61});
    Step();
    EXPECT_TRUE(Shown("windows_gameover"));
    EXPECT_TRUE(Shown("windows_gameover_GUITransparent"));
    EXPECT_EQ(TextOf(GameOver().level), "LEVEL 7");
    EXPECT_EQ(TextOf(GameOver().total), "") << "cleared until its count";
    // The restart button carries the price of a start, the same 5 that turns 20 fuel into 15 in
    // the tests of the fuel animation.
    EXPECT_EQ(TextOf(GameOver().FuelLabelEachStartRestartBtn), "-5");
    Seconds(2.5);
    EXPECT_EQ(TextOf(GameOver().collected), "37");
    EXPECT_EQ(TextOf(GameOver().killed), "61");
    // The total is the sum of both tallies: 37 + 61 = 98. Exact text is compared, so a count that
    // stops a step short fails here.
    EXPECT_EQ(TextOf(GameOver().total), "98");
    EXPECT_TRUE(GameOver().FuelAndCoinsPanel->ActiveSelf());
    EXPECT_EQ(TextOf(GameOver().holdings.CurrencyLabel), "120");
    EXPECT_EQ(TextOf(GameOver().holdings.FuelLabel), "20");
    // The window must leave the pause it was opened under as it found it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // A second show builds its caption from the scene's template again; zero tallies count to 0.
    GameOver().Hide();
    GameOver().Show(8, {});
    Seconds(2.5);
    EXPECT_EQ(TextOf(GameOver().level), "LEVEL 8");
    EXPECT_EQ(TextOf(GameOver().total), "0");
    EXPECT_EQ(TextOf(GameOver().collected), "0");
}

// First show: 25 + 61 + 330 = 416 with the bonus row visible. Second show: no bonus, so the row
// goes away and the total is 4. Reusing the same window proves that neither the row nor the old
// total survives a Hide.
TEST_F(ResultWindowsTest, FinishWindowCountsTheBonusOnlyWhenThereIsOneAndPausesAfterItsEntry) {
    InitFinish(Finish());
    Finish().Show(13, {.Rubins = 25, .RubinsAI = 61, .RubinsBonus = 330}, false);
    Step();
    EXPECT_TRUE(Finish().bonusC->ActiveSelf());
    Seconds(3.0);
    EXPECT_EQ(TextOf(Finish().level), "LEVEL 13");
    EXPECT_EQ(TextOf(Finish().bonus), "330");
    EXPECT_EQ(TextOf(Finish().total), "416");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "paused once the entry animation ended";
    Finish().Hide();
    Finish().Show(13, {.Rubins = 4}, false);
    Step();
    EXPECT_FALSE(Finish().bonusC->ActiveSelf());
    Seconds(2.5);
    EXPECT_EQ(TextOf(Finish().total), "4");
}

TEST_F(ResultWindowsTest, AWonMissionAddsItsRewardInAFifthCountHidesNextAndDoesNotPause) {
    // The mission flag and its reward are set before Show, which lays out the window for them.
    Progress::shop().MissionLevel = true;
    Progress::shop().MissionReward = 250;
    InitFinish(Arena());
    Arena().Show(2, {.Rubins = 10, .RubinsAI = 31}, false);
    Seconds(3.5);
    // 10 + 31 from the run plus the mission reward of 250 makes 291.
    EXPECT_EQ(TextOf(Arena().total), "291");
    EXPECT_FALSE(Arena().btn_next->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("ForMissionObj"));
    EXPECT_EQ(TextOf(Arena().GetComponent<GUIArenaWindow>()->MissionRevardText), "250");
    EXPECT_EQ(TextOf(Arena().GetComponent<GUIArenaWindow>()->Header), "EXCELLENT!");
    Arena().Hide();
    EXPECT_FALSE(Progress::shop().MissionLevel) << "hiding the window ends the mission";
    // Hide also resets the mission type, so the next run does not start as the mission just ended.
    EXPECT_EQ(Progress::shop().ActiveMissionType, Progress::MissionType::None);
}

// A tap on Next marks the window as busy and starts the fuel animation; the callback runs when
// that ends. Until then further taps on Next, Levels and Restart are dropped, not queued, which is
// why all three counters are checked after the wait.
TEST_F(ResultWindowsTest, NextRunsAfterTheFuelAnimationOnceAndOtherTapsWaitMeanwhile) {
    InitFinish(Finish());
    Finish().Show(4, {.Rubins = 5}, false);
    Seconds(2.5);
    Tap("finish_next");
    EXPECT_EQ(next_, 0) << "the fuel is being taken";
    EXPECT_TRUE(Finish()._isNextClicked);
    EXPECT_EQ(TextOf(Finish().holdings.FuelLabel), "15") << "previews the fuel after the start";
    Tap("finish_next");
    Tap("finish_levels");
    Tap("finish_restart");
    Seconds(1.5);
    EXPECT_EQ(next_, 1) << "a second tap during the animation is ignored";
    EXPECT_EQ(levels_, 0);
    EXPECT_EQ(restart_, 0);
    // The last level of a pack goes on through the gallery: no fuel animation.
    Finish().Show(9, {.Rubins = 5}, true);
    Seconds(2.5);
    Tap("finish_next");
    EXPECT_EQ(next_, 2);
    // Without fuel for a start Restart runs its action at once (the race asks for the fuel window).
    SetFuel(4);
    Tap("finish_restart");
    EXPECT_EQ(restart_, 1);
}

TEST_F(ResultWindowsTest, GameOverRestartWaitsForItsFuelAnimation) {
    GameOver().Init([this] { ++restart_; }, [this] { ++levels_; }, [this] { ++wheel_; }, [this] { ++shop_; });
    GameOver().Show(3, {.Rubins = 1});
    Seconds(2.5);
    Tap("gameover_restart");
    Tap("gameover_levels");
    Tap("gameover_wheel");
    // One sum covers the three callbacks: any of them firing during the animation would make it
    // more than 0.
    EXPECT_EQ(restart_ + levels_ + wheel_, 0);
    EXPECT_EQ(TextOf(GameOver().holdings.FuelLabel), "15");
    Seconds(1.6);
    EXPECT_EQ(restart_, 1);
    // Once the animation is over the window accepts taps again, and the shop opens without a fuel
    // animation of its own.
    Tap("gameover_shop");
    EXPECT_EQ(shop_, 1);
}

// The Return key must follow the button that is on screen: Restart after an ordinary run, Levels
// after a lost mission, where Restart is hidden.
TEST_F(ResultWindowsTest, ReturnTakesTheGameOversRestartOrALostMissionsLevels) {
    const struct {
        bool mission;
        int restarts, levels;
    } cases[] = {{false, 1, 0}, {true, 0, 1}};
    float restartX = 0.0f;
    for (const auto& c : cases) {
        // The counters are cleared on each pass, since the expected numbers are per case and not
        // running totals.
        restart_ = levels_ = 0;
        Progress::shop().MissionLevel = c.mission;
        GameOver().Init([this] { ++restart_; }, [this] { ++levels_; }, [this] { ++wheel_; },
                        [this] { ++shop_; });
        GameOver().Show(3, {.Rubins = 1});
        Seconds(2.5);
        EXPECT_EQ(Shown("gameover_restart"), !c.mission) << c.mission;
        if (c.mission) {
            EXPECT_EQ(CentreOf("gameover_levels").x, restartX) << "Levels takes Restart's place";
        }
        if (!c.mission) restartX = CentreOf("gameover_restart").x;
        engine::Input::KeyDown(engine::Key::Return);
        // One frame passes between press and release so that the window sees the key go down.
        Step();
        engine::Input::KeyUp(engine::Key::Return);
        Seconds(1.6);  // Restart waits for its fuel animation
        EXPECT_EQ(restart_, c.restarts) << c.mission;
        EXPECT_EQ(levels_, c.levels) << c.mission;
        GameOver().Hide();
        Step();
    }
}

TEST_F(ResultWindowsTest, ReturnTakesTheArenaWindowsNextOrAWonMissionsLevels) {
    const struct {
        bool mission;
        int nexts, levels;
    } cases[] = {{false, 1, 0}, {true, 0, 1}, {false, 1, 0}};
    InitFinish(Arena());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission ? "won mission" : "arena run");
        next_ = levels_ = 0;
        Progress::shop().MissionLevel = c.mission;
        // The two flags are kept opposite: a result belongs either to a mission or to an arena
        // run.
        Progress::shop().endlessLevel = !c.mission;
        Arena().Show(1, {.Rubins = 1}, false);
        Seconds(2.5);
        EXPECT_EQ(Shown("arena_next"), !c.mission);
        EXPECT_TRUE(Shown("arena_levels"));
        engine::Input::KeyDown(engine::Key::Return);
        Step();
        engine::Input::KeyUp(engine::Key::Return);
        Seconds(1.6);  // Next waits for its fuel animation
        EXPECT_EQ(next_, c.nexts);
        EXPECT_EQ(levels_, c.levels);
        Arena().Hide();
        Step();
    }
}

// The first wait of 2.0 seconds goes beyond the moment the panel would appear, so its absence is
// due to the player's progress and not to timing. With Max_Active_Level at 3 it appears between
// 1.4 and 1.6 seconds after Show.
TEST_F(ResultWindowsTest, ThePromotionPanelWaitsForThirdLevelPlayers) {
    InitFinish(Finish());
    Finish().Show(2, {}, false);
    Seconds(2.0);
    EXPECT_FALSE(Finish().CrossPromo->ActiveSelf());
    Finish().Hide();
    Progress::levels().Max_Active_Level = 3;
    Finish().Show(3, {}, false);
    Seconds(1.4);
    EXPECT_FALSE(Finish().CrossPromo->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(Finish().CrossPromo->ActiveSelf());
}

TEST_F(ResultWindowsTest, TheWheelHintComesOnceAndTheGarageHintAfterTheWheelClosed) {
    // SetUp marks both hints as already shown; here they are made due again.
    engine::PlayerPrefs::SetInt(GUIFinishWindow::kTutorialFortune, 0);
    engine::PlayerPrefs::SetInt(GUIFinishWindow::kTutorialShop, 0);
    bool wheelOpen = false;
    race::test::FakeWheel wheel;
    // The fake reads the local flag by reference, so changing wheelOpen opens or closes the wheel
    // for the window on its next frame.
    wheel.open = [&wheelOpen] { return wheelOpen; };
    InitFinish(Finish());
    // With no ticket to spin there is nothing to point at: the hint waits for a later window.
    Progress::levels().tickets = 0;
    Finish().Show(3, {}, false);
    Seconds(1.0);
    EXPECT_FALSE(Gui().interface_tutorial_result_fortune->ActiveSelf());
    // A hint that could not be shown must not be recorded as shown, or the player would never get
    // it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GUIFinishWindow::kTutorialFortune), 0);
    Finish().Hide();
    Progress::levels().tickets = 1;
    Finish().Show(3, {}, false);
    Seconds(1.0);
    EXPECT_TRUE(Gui().interface_tutorial_result_fortune->ActiveSelf());
    EXPECT_TRUE(Progress::levels().ForTutorialFortune);
    EXPECT_FALSE(Gui().interface_tutorial_result_shop->ActiveSelf());
    wheelOpen = true;
    // The window needs frames with the wheel open before it closes: the garage hint depends on the
    // change from open to closed, not on the wheel merely being shut.
    Step(3);
    EXPECT_FALSE(Gui().interface_tutorial_result_shop->ActiveSelf());
    wheelOpen = false;
    Step(2);
    EXPECT_TRUE(Gui().interface_tutorial_result_shop->ActiveSelf());
    EXPECT_FALSE(Gui().interface_tutorial_result_fortune->ActiveSelf()) << "the two share a line";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GUIFinishWindow::kTutorialFortune), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GUIFinishWindow::kTutorialShop), 1);
}

// Sets up an arena run in pack 2 whose prize is not yet won. The flags are written after the base
// SetUp, which turns endlessLevel off. If the level data fails to load, the fatal assertion in
// SetUp keeps the test body from running.
class ArenaWindowTest : public ResultWindowsTest {
protected:
    void SetUp() override {
        ResultWindowsTest::SetUp();
        Progress::shop().endlessLevel = true;
        Progress::levels().active_pack = 2;
        Progress::levels().winArena2 = false;
        const auto config = endless::EndlessLevInfoData::Load();
        ASSERT_TRUE(config.has_value());
        // The win distance comes from the game's own data, so the tests follow a change of the
        // balance without being edited.
        winDistance_ = static_cast<float>(config->ArenaDistance(2));
        InitFinish(Arena());
    }
    GUIArenaWindow& Panel() const { return *Arena().GetComponent<GUIArenaWindow>(); }
    float winDistance_ = 0.0f;
};

TEST_F(ArenaWindowTest, ARunShortOfTheGoalCountsToItsDistanceWithoutTheRewardPanel) {
    // The distance is set before Show, as the slider and the label count up to it.
    race_->carDistance = 1234.0f;
    Arena().Show(2, {}, false);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(Panel().Score->Value(), 1234.0f);
    EXPECT_EQ(TextOf(Panel().dist), "1234 M.");
    EXPECT_TRUE(Panel().Left->Owner().ActiveSelf()) << "past 200 the label sits left of the head";
    EXPECT_FALSE(Panel().arenaReward->ActiveSelf());
    EXPECT_TRUE(Panel().NoTakeReward->ActiveSelf());
    // The arrays of the panel count from 0 while packs count from 1, so pack 2 is index 1.
    EXPECT_TRUE(Panel().BP[1]->ActiveSelf());
}

TEST_F(ArenaWindowTest, TakeWinsTheArenaOnlyPastItsWinDistance) {
    // Guards the numbers below: 3100 has to lie past the win distance, otherwise the reward panel
    // would not be a fair expectation.
    ASSERT_LT(winDistance_, 3000.0f) << "the arena's goal lies past its win distance";
    race_->carDistance = 3100.0f;
    Arena().Show(2, {}, false);
    Seconds(4.5);
    ASSERT_TRUE(Panel().arenaReward->ActiveSelf());
    EXPECT_TRUE(Panel().fill[1]->ActiveSelf());
    EXPECT_EQ(TextOf(Panel().textzirocka), "PART 2/4");
    // Take compares the distance at the moment of the click, so the test can move the car under an
    // open window. Exactly the win distance closes the panel without the prize; one metre more
    // wins it. The second call goes straight to the handler because the panel is already closed.
    race_->carDistance = winDistance_;
    Panel().OnClicTake();
    EXPECT_FALSE(Progress::levels().winArena2) << "equal is not enough";
    EXPECT_FALSE(Panel().arenaReward->ActiveSelf());
    race_->carDistance = winDistance_ + 1.0f;
    Panel().OnClicTake();
    EXPECT_TRUE(Progress::levels().winArena2);
    // The prize part is in the store as soon as it is taken: a kill before the next scene keeps it.
    const std::optional<Progress::Levels> stored = Progress::Deserialize<Progress::Levels>(
        engine::PlayerPrefs::GetString(Progress::Key<Progress::Levels>("p_levels")));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->winArena2);
    // A won arena shows its cup and never the reward panel again.
    Arena().Hide();
    // The same 3100 that opened the reward panel before, so the stored win is the one thing that
    // makes the difference.
    race_->carDistance = 3100.0f;
    Arena().Show(2, {}, false);
    Seconds(4.5);
    EXPECT_TRUE(Panel().TakeReward->ActiveSelf());
    EXPECT_FALSE(Panel().arenaReward->ActiveSelf());
}

// The flag picks between two texts for pack 4. The results are C strings, hence STREQ, which
// compares the characters and not the pointers.
TEST_F(ArenaWindowTest, TheFourthPacksMessageDependsOnTheFirstThreeArenas) {
    EXPECT_STREQ(GUIArenaWindow::MessageKey(4, false), "CONGRATULATIONS! YOU'VE OPENED TANK");
    EXPECT_STREQ(GUIArenaWindow::MessageKey(4, true), "CONGRATULATIONS! YOU WON VAZIVUVIZURR");
    EXPECT_STREQ(GUIArenaWindow::MessageKey(1, true), "CONGRATULATIONS! YOU'VE OPENED ANTIGRAVS");
}

TEST_F(ResultWindowsTest, TheSecondCarOfferRestartsInTheTankAndLeavesTheActiveCarSelected) {
    Progress::Shop& shop = Progress::shop();
    shop.activeCar = 0;
    shop.driveOnVazivuvizur = true;
    GameOver().Init({}, {}, {}, {});
    GameOver().Show(5, {});
    CANT_PASS_A_LEVEL_script2::Init();
    Step(2);
    ASSERT_TRUE(Shown("secondcar_restart"));
    // The fuel drops after the offer has opened, so the button has to check it when tapped. 2 is
    // less than the 5 a start costs.
    SetFuel(2);
    int fuelWindows = 0;
    race::test::FakeShop garage;
    // Counts just the requests made with coins false, the ones for fuel; a request for coins would
    // leave the count at 0 and fail the test.
    garage.buyCanvas = [&fuelWindows](bool coins, std::function<void()>) { fuelWindows += coins ? 0 : 1; };
    Tap("secondcar_restart");
    EXPECT_EQ(fuelWindows, 1);
    // Running out of fuel must have no side effect on the race: no restart is counted until the
    // second tap, with 20 fuel.
    EXPECT_EQ(race_->restarts, 0);
    EXPECT_TRUE(Shown("secondcar_restart")) << "without fuel the offer stays open";
    SetFuel(20);
    Tap("secondcar_restart");
    EXPECT_EQ(race_->restarts, 1);
    EXPECT_EQ(race_->restartCar, 1) << "the level restarts in car 1";
    EXPECT_EQ(shop.activeCar, 0) << "and the player's own car stays selected";
    // The car on offer is lent fully equipped: every premium slot of car 1 is on after the
    // restart.
    for (const bool equipped : shop.Cars[1].premiumEquipped) EXPECT_TRUE(equipped);
    // The request flag is used up by the restart, and both windows close with it.
    EXPECT_FALSE(shop.driveOnVazivuvizur);
    EXPECT_FALSE(Shown("secondcar_restart"));
    EXPECT_FALSE(Shown("windows_gameover"));
    EXPECT_EQ(Game::p_currentState, Game::gameState::PreRace);
}

// Each way out, Close, Get it and Back, must call the callback exactly once, so the count goes 1,
// 2, 3. Close leaves the 4 tickets alone and Get it adds 3, making 7.
TEST_F(ResultWindowsTest, TheNeverGiveUpWindowClosesOnceWhicheverWayAndOnlyGetItGivesTickets) {
    Progress::levels().tickets = 4;
    int closed = 0;
    Never_giveup_window::Init([&closed] { ++closed; });
    Step(2);
    Tap("nevergiveup_close");
    // The extra frames would let a second call of the callback show up in the count.
    Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Progress::levels().tickets, 4);
    EXPECT_FALSE(Shown("nevergiveup_close"));
    Never_giveup_window::Init([&closed] { ++closed; });
    Step(2);
    Tap("nevergiveup_getit");
    Step(2);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Progress::levels().tickets, 7);
    // The Back key closes it through its Back-stack entry.
    Never_giveup_window::Init([&closed] { ++closed; });
    Step(2);
    EXPECT_TRUE(Game::PopInnerState("", true));
    Step(2);
    EXPECT_EQ(closed, 3);
    // Nothing is left to pop after Back. An entry that outlived its window would swallow a later
    // Back press.
    EXPECT_FALSE(Game::PopInnerState("", true)) << "the entry went with the window";
}

}  // namespace
}  // namespace hud::test
