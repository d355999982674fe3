// The booster panel in the HUD scene with the race controller's offer actions behind it: the
// pre-race offer and its Play, the booster hint, the purchases, and the revive offer's timing.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "HudFixture.hpp"
#include "engine/platform/Analytics.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/FakeDoors.hpp"
#include "race/hud/BoosterOffer.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "services/ads/AdvertWrapper.hpp"

namespace hud::test {
namespace {

/// The race controller's wait for the start: one step per frame until the panel's Play.
class StartWait : public engine::Component {
public:
    // Must be set before Start runs, because the coroutine reads the panel as soon as it begins.
    engine::Ref<GUIBoosters> panel;
    // Frame in which the wait saw Play, or -1 while it has not.
    std::int64_t sawPlay = -1;
    void Start() override { StartCoroutine(Wait()); }

private:
    engine::Routine Wait() {
        while (!panel->startRace) co_await engine::NextFrame{};
        // The wait consumes the flag. If it stayed set, the next wait on the same panel would end
        // at once.
        panel->startRace = false;
        sawPlay = engine::Time::FrameCount();
    }
};

// Fixture with a car that merely records what the boosters add. The default state is a later level
// with the hint already shown, so an offer opens without gifts or tutorial. Tests of the hint set
// the preference back to 0 and the level to 2.
class BoostersTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Progress::levels().active_level = 3;
        engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 2);  // the hint was shown already
        car_.turboMax = 100.0f;
        car_.healthMax = 50.0f;
        // The pools add up the amounts passed in. A booster passes 100 to both, although the car's
        // maxima are 100 and 50, so the argument does not depend on the maximum.
        car_.addExtraTurbo = [this](float p) { turboPool_ += p; };
        car_.addExtraHealth = [this](float p) { healthPool_ += p; };
    }
    // Analytics, the shop calls and the advert flag are shared by the whole process, so they are
    // reset here and cannot carry over into the next test.
    void TearDown() override {
        engine::platform::SetAnalytics(nullptr);
        engine::Installed<RaceShopCalls>::Uninstall();
        AdvertWrapper::AdvertRevive = false;
        HudTest::TearDown();
    }
    GUIBoosters& Panel() const { return *Gui().interface_Boosters; }
    // Looks at whether the button takes input, which is separate from being visible: a used slot
    // stays on screen but stops reacting.
    bool SlotReacts(const char* name) const {
        return Object(name)->GetComponent<engine::Button>()->Interactable();
    }
    void OpenRevive() {
        // The first callback continues the run and the second ends it. Counting them separately
        // lets a test show that one was called and the other was not.
        BoosterOffer::ShowRestoreBoost(Gui(), 2, 1, {[this] { ++continues_; }, [this] { ++gameOvers_; }});
    }

    BoosterOffer::Car car_;
    float turboPool_ = 0.0f;
    float healthPool_ = 0.0f;
    int continues_ = 0;
    int gameOvers_ = 0;
};

TEST_F(BoostersTest, PlayClosesTheOfferAndStartsTheRaceWaitInTheSameFrame) {
    std::int64_t hidden = -1;
    Panel().ShowPreRaceBoosts(0, 0, 100, true, {}, 0, 100, 3.0f, true, {},
                              [&hidden] { hidden = engine::Time::FrameCount(); });
    StartWait& wait = engine::CreateObject("_raceLogic").AddComponent<StartWait>();
    wait.panel = engine::Ref<GUIBoosters>(Panel());
    // With nothing tapped the offer must stay open, unlike the revive offer, which closes by
    // itself.
    Seconds(10.0);
    EXPECT_TRUE(Shown("Boosters")) << "no time limit before Play";
    EXPECT_FALSE(Shown("PositionBar")) << "the bar hides while the offer is open";
    Tap("btn_Play");
    EXPECT_GE(hidden, 0);
    // The callback that hides the panel and the race's wait must record the same frame number. A
    // flag taken or cleared too early would leave sawPlay at -1 or in another frame.
    EXPECT_EQ(wait.sawPlay, hidden) << "the panel looked at Play before the race's wait took it";
    EXPECT_FALSE(Panel().startRace);
    EXPECT_EQ(Game::p_currentState, Game::gameState::PreRace);
    Step(10);
    EXPECT_FALSE(Shown("Boosters")) << "ten frames after closing the panel is off";
    EXPECT_TRUE(Shown("PositionBar"));
    EXPECT_FALSE(Shown("interfaceTransperent")) << "the first of GO stays hidden";
}

TEST_F(BoostersTest, ABoosterFromStockIsTakenOnceAndItsSlotStopsReacting) {
    Progress::Shop& shop = Progress::shop();
    shop.turboBoost = 2;
    // With no rubies, the turbo booster can only come from stock, so the test cannot pass by way
    // of a purchase.
    shop.currency = 0;
    BoosterOffer::ShowPreRaceBoosts(Gui(), car_);
    Step();
    EXPECT_TRUE(Shown("booster_turbo/use"));
    EXPECT_TRUE(Shown("booster_health/video")) << "no health in stock: its price shows";
    Tap("booster_turbo");
    EXPECT_EQ(shop.turboBoost, 1);
    EXPECT_FALSE(shop.turboBoostTutorial);
    EXPECT_FLOAT_EQ(turboPool_, 100.0f);
    EXPECT_FALSE(SlotReacts("booster_turbo"));
    EXPECT_TRUE(SlotReacts("booster_health")) << "the other slot is unaffected";
    EXPECT_TRUE(Shown("booster_turbo/active"));
    // A slot that still reacted would lower the stock from 1 to 0 and raise usedBoosters to 2.
    Tap("booster_turbo");
    EXPECT_EQ(shop.turboBoost, 1) << "a taken slot takes no second booster";
    EXPECT_EQ(Progress::achievements().usedBoosters, 1);
}

TEST_F(BoostersTest, BuyingAtExactlyThePriceLeavesNothingAndOneRubyShortAsksForTheCoinsWindow) {
    Progress::Shop& shop = Progress::shop();
    // Enough for one booster and one ruby short of a second. With a price of 50, for example, 99
    // rubies would leave 49 after the first purchase.
    shop.currency = Panel().boosterPrice * 2 - 1;
    int coinRequests = 0;
    race::test::FakeShop garage;
    garage.buyCanvas = [&coinRequests](bool coins, std::function<void()>) {
        // A request for the other window adds 100, so it cannot be mistaken for the single coins
        // request expected below.
        coinRequests += coins ? 1 : 100;
    };
    const auto analytics = services::test::RecordingAnalytics::Install();
    BoosterOffer::ShowPreRaceBoosts(Gui(), car_);
    Step();
    Tap("booster_health");
    EXPECT_FLOAT_EQ(healthPool_, 100.0f);
    // The label follows the purchase at once, while the shop's own balance is checked after Play,
    // when the offer hands its rubies back.
    EXPECT_EQ(Panel().RubiesLabel->GetText(), std::to_string(Panel().boosterPrice - 1));
    Tap("booster_turbo");
    EXPECT_EQ(coinRequests, 1);
    EXPECT_FLOAT_EQ(turboPool_, 0.0f);
    EXPECT_TRUE(SlotReacts("booster_turbo")) << "the slot stays buyable";
    EXPECT_TRUE(analytics->events.empty()) << "a ruby purchase is no video view";
    Tap("btn_Play");
    EXPECT_EQ(shop.currency, Panel().boosterPrice - 1) << "the offer's rubies go back to the shop";
}

TEST_F(BoostersTest, WithoutTheGarageTheCoinsRequestIsLoggedAndNothingOpens) {
    Progress::shop().currency = 0;
    BoosterOffer::ShowPreRaceBoosts(Gui(), car_);
    Step();
    // Capture starts after the offer has opened, so the counted line comes from the tap.
    services::test::LogLines log;
    Tap("booster_turbo");
    EXPECT_EQ(log.Count("ShowBuyCanvasWindow: no garage installed for the coins window"), 1);
}

TEST_F(BoostersTest, TheFirstLaterLevelGiftsOneOfEachBoosterAndTeachesThem) {
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 0);
    Progress::levels().active_level = 2;
    BoosterOffer::ShowPreRaceBoosts(Gui(), car_);
    const Progress::Shop& shop = Progress::shop();
    // The stock was empty, so one of each booster adds up to three.
    EXPECT_EQ(shop.turboBoost + shop.healthBost + shop.restoreBoost, 3);
    // A value of 1 marks the revive hint as waiting to be shown and 2 as shown. The revive hint
    // test below starts from this 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GUIBoosters::kTutorialRevive), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GUIBoosters::kTutorialBoosters), 2) << "the hint starts at once";
    EXPECT_FALSE(Shown("btn_Play"));
    // The hint stops game time after the opening animation, so the checks for a frozen game have
    // to wait for it.
    Seconds(0.5);  // the opening animation
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Game::p_currentState, Game::gameState::Tutorial);
    EXPECT_TRUE(Shown("Tutorial/tint"));
    // Taps still work at time scale 0. Play stays hidden until both boosters are used, which
    // forces the player through the two steps.
    Tap("booster_turbo");
    EXPECT_FALSE(Shown("btn_Play"));
    Tap("booster_health");
    Step();
    EXPECT_TRUE(Shown("btn_Play"));
    Tap("btn_Play");
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("Tutorial/tint"));
    // The taps used up the two gifted boosters. The gifted revive is not part of this sum.
    EXPECT_EQ(shop.turboBoost + shop.healthBost, 0);
    EXPECT_FALSE(Panel().scaleCoroutine.IsRunning()) << "the pulse stopped";
    Step(10);
    EXPECT_FALSE(Shown("Boosters")) << "the closed panel takes no stray taps";
}

TEST_F(BoostersTest, TheGiftToAStockAtItsLimitKeepsTheStock) {
    Progress::Shop stored;
    stored.restoreBoost = INT_MAX;
    stored.turboBoost = INT_MAX;
    // The full stock goes in through the stored preferences and a reload, so the test covers the
    // values as a saved game would bring them.
    engine::PlayerPrefs::SetString("Progress+Shop+p_shop", xmlClassTemplate::XML::Serialize(stored));
    Progress::LoadAllFields(Progress::instance());
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 0);
    Progress::levels().active_level = 2;
    BoosterOffer::ShowPreRaceBoosts(Gui(), car_);
    EXPECT_EQ(Progress::shop().restoreBoost, INT_MAX);
    // Each stock is limited by itself: the health booster was not full, so it still receives its
    // gift.
    EXPECT_EQ(Progress::shop().healthBost, 1);
    // Saving and loading again matters, because a sum that overflowed to a negative number would
    // come back from storage as 0 and the player would lose the stock.
    Progress::Save();
    Progress::LoadAllFields(Progress::instance());
    EXPECT_EQ(Progress::shop().restoreBoost, INT_MAX) << "not wrapped round to a negative stock read as 0";
    EXPECT_EQ(Progress::shop().turboBoost, INT_MAX);
}

TEST_F(BoostersTest, TheReviveOfferClosesSixAndAHalfSecondsAfterOpeningWithoutATap) {
    Progress::shop().restoreBoost = 1;
    OpenRevive();
    EXPECT_TRUE(Progress::shop().restoreShow);
    EXPECT_TRUE(Shown("booster_revive"));
    EXPECT_FALSE(Shown("booster_turbo"));
    EXPECT_TRUE(Shown("tintRed"));
    EXPECT_FALSE(Shown("tintGreen"));
    EXPECT_FALSE(Shown("btn_Play")) << "Play belongs to the pre-race offer";
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds is longer than the whole offer, so a countdown in real time would have ended the
    // run here.
    Seconds(10.0);
    EXPECT_EQ(gameOvers_, 0) << "its countdown is game time";
    engine::Time::SetTimeScale(1.0f);
    Seconds(6.4);
    EXPECT_EQ(gameOvers_, 0);
    // The ring is already empty at 6.4 s, shortly before the offer closes at 6.5 s.
    EXPECT_FLOAT_EQ(Panel().Spot->fillAmount, 0.0f);
    // Game time reaches 6.55 s, past the limit.
    Seconds(0.15);
    EXPECT_EQ(gameOvers_, 1);
    EXPECT_EQ(continues_, 0);
    // Closing takes about ten frames after the callback, so the panel is checked after eleven.
    Step(11);
    EXPECT_FALSE(Shown("Boosters"));
}

TEST_F(BoostersTest, ATappedReviveSpendsTheBoosterAndClosesTwoSecondsLater) {
    Progress::shop().restoreBoost = 1;
    OpenRevive();
    Seconds(1.0);
    Tap("booster_revive");
    // The run continues at the tap and does not wait for the panel to close.
    EXPECT_EQ(continues_, 1);
    EXPECT_EQ(Progress::shop().restoreBoost, 0);
    EXPECT_TRUE(Shown("tintGreen"));
    EXPECT_FALSE(Shown("booster_revive"));
    Seconds(1.9);
    EXPECT_TRUE(Panel().timerRestore.IsRunning());
    // About 2.05 s after the tap the closing timer has ended, long before the 6.5 s of an
    // unanswered offer.
    Seconds(0.15);
    EXPECT_FALSE(Panel().timerRestore.IsRunning());
    EXPECT_EQ(gameOvers_, 0) << "a paid revive does not end the run";
}

TEST_F(BoostersTest, WithoutARestoreBoosterTheReviveWatchesAVideo) {
    const auto analytics = services::test::RecordingAnalytics::Install();
    OpenRevive();
    // The handler is called directly, with no restore booster in stock, so it has to take the
    // video path.
    Panel().onHealthRestoreClick();
    EXPECT_EQ(continues_, 1);
    EXPECT_FALSE(AdvertWrapper::AdvertRevive) << "the answered video lets the app's return pause again";
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0], (services::test::SentEvent{"video", {{"ads_watcher", "revive"}}}));
}

TEST_F(BoostersTest, TheReviveHintFreezesTheOfferUntilTapped) {
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialRevive, 1);
    Progress::shop().restoreBoost = 1;
    OpenRevive();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("PositionBar")) << "the hint hides what it lists";
    // Three times the normal limit passes, but the countdown runs on game time, which the hint has
    // stopped.
    Seconds(20.0);
    EXPECT_EQ(gameOvers_, 0) << "the offer never times out under the hint";
    Tap("booster_revive");
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("PositionBar"));
    EXPECT_EQ(continues_, 1);
    // The hint is now marked as shown and will not freeze the next revive offer.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GUIBoosters::kTutorialRevive), 2);
}

}  // namespace
}  // namespace hud::test
