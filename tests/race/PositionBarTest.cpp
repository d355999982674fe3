// The position bar (level, arena and mission runs) and the start countdown in the HUD scene,
// against a car object moved by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GUIStartCouner.hpp"
#include "race/hud/HudPools.hpp"

namespace hud::test {
namespace {

// Drives the bar with a plain object as the car. The bar reads the position on each frame, so a
// test moves the car, runs a step and then looks at the markers.
class PositionBarTest : public HudTest {
protected:
    GUIPositionBar& Bar() const { return *Gui().interface_PositionBar; }
    // Creates the car on the first call and only moves it afterwards, so calling this again shifts
    // the very object the bar is already following.
    engine::SceneObject& Car(float x) {
        if (!car_) car_ = &engine::CreateObject("Car");
        car_->GetTransform().SetPosition({x, 0.0f, 0.0f});
        return *car_;
    }
    float MarkerX(const engine::SceneObject& marker) const {
        return marker.GetComponent<engine::RectTransform>()->anchoredPosition.x;
    }
    // Expected marker positions are fractions of this measured width, which keeps the tests
    // independent of the layout's size.
    float Width() const { return Bar().background->GetComponent<engine::RectTransform>()->LocalRect().w; }
    bool TextShown(const engine::Ref<engine::Text>& t) const { return t->Owner().ActiveSelf(); }

    engine::SceneObject* car_ = nullptr;
};

// The track runs from 0 to 400, so 100 gives 0.25 of the width, while -20 and 900 are held at the
// two ends.
TEST_F(PositionBarTest, ALevelBarPlacesTheCarBetweenStartAndFinish) {
    Bar().SetProgressBar(Car(-20.0f), 0.0f, 400.0f);
    Step();
    EXPECT_FLOAT_EQ(MarkerX(*Bar().Thumb), 0.0f) << "a car behind the start sits at the start";
    Car(100.0f);
    Step();
    EXPECT_FLOAT_EQ(MarkerX(*Bar().Thumb), Width() / 4.0f);
    EXPECT_FLOAT_EQ(Bar().progressSlider->Value(), 0.25f);
    EXPECT_TRUE(TextShown(Bar().textL)) << "outside the arena the left text shows from the start";
    EXPECT_FALSE(TextShown(Bar().textR));
    EXPECT_EQ(Bar().textL->GetText(), "100 M.");
    Car(900.0f);
    Step();
    EXPECT_FLOAT_EQ(MarkerX(*Bar().Thumb), Width()) << "past the finish sits at the full width";
}

// With no length to divide by, the result is a plain choice: 0 for a car behind the line, 1 for
// one past it.
TEST_F(PositionBarTest, AFinishOnTheStartDividesByNothing) {
    Bar().SetProgressBar(Car(5.0f), 10.0f, 10.0f);
    Step();
    EXPECT_FLOAT_EQ(Bar().RawVal(Car(5.0f)), 0.0f);
    // The argument moves the shared car to 11 as well, which is why the slider reads 1 after the
    // next step.
    EXPECT_FLOAT_EQ(Bar().RawVal(Car(11.0f)), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Bar().progressSlider->Value(), 1.0f);
}

TEST_F(PositionBarTest, EachEnemyCarGetsAMarkerOfItsOwnFromThePoolUntilTheRunEnds) {
    // Three markers for five cars, so the last two have to go without.
    ThumbsPool::Init(3);
    std::vector<engine::SceneObject*> enemies;
    for (int i = 0; i < 5; ++i) {
        enemies.push_back(&engine::CreateObject("Enemy" + std::to_string(i)));
        enemies.back()->GetTransform().SetPosition({40.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
    }
    services::test::LogLines log;
    for (engine::SceneObject* e : enemies) Bar().InitAIs(e);
    // Neither a car already listed nor a null adds an entry, so the list stays at five. They ask
    // for no marker either: only the two cars beyond the pool are logged.
    Bar().InitAIs(enemies[0]);  // a pooled car streamed in again
    Bar().InitAIs(nullptr);
    EXPECT_EQ(Bar().aiList.size(), 5u);
    EXPECT_EQ(log.Count("No free thumbs!!!"), 2) << "cars past the pool's size go without a marker";
    Bar().SetProgressBar(Car(0.0f), 0.0f, 400.0f);
    enemies[1]->SetActive(false);
    Step();
    const float w = Width();
    const auto& markers = Bar().thumbsList;
    ASSERT_EQ(markers.size(), 5u);
    EXPECT_NE(markers[0].transform, markers[2].transform) << "no two cars share a marker";
    EXPECT_TRUE(markers[0].sprite->Enabled());
    // Cars stand 40 apart from 40 on, so the first is at 40 / 400 = 0.1 and the third at 120 / 400
    // = 0.3.
    EXPECT_FLOAT_EQ(MarkerX(*markers[0].transform), w * 0.1f);
    EXPECT_FLOAT_EQ(MarkerX(*markers[2].transform), w * 0.3f);
    EXPECT_FALSE(markers[1].sprite->Enabled()) << "a car out of play hides its marker";
    // A car without a marker still has an entry, with an empty transform. That keeps the markers
    // in step with the cars by index, and code walking the list must check for it.
    EXPECT_FALSE(markers[3].transform);
    Bar().ClearAIs();
    EXPECT_TRUE(Bar().aiList.empty());
    // All three markers were in use, so the pool can hand one out only if ClearAIs returned them.
    EXPECT_NE(ThumbsPool::GetThumbObject(), nullptr) << "the markers went back to the pool";
}

// In the arena the slider holds metres rather than a fraction, so 601 appears as 601, and 4200 is
// held at 3000.
TEST_F(PositionBarTest, AnArenaBarSwitchesItsTextAt600AndStopsAt3000) {
    Progress::shop().endlessLevel = true;
    Bar().SetProgressBar(Car(0.0f), 0.0f, 0.0f);
    Step();
    EXPECT_TRUE(TextShown(Bar().textR));
    EXPECT_FALSE(TextShown(Bar().textL));
    Car(600.0f);
    Step();
    EXPECT_TRUE(TextShown(Bar().textR)) << "600 itself still shows on the right";
    Car(601.0f);
    Step();
    EXPECT_TRUE(TextShown(Bar().textL));
    EXPECT_EQ(Bar().Metraj->GetText(), "601 M.");
    EXPECT_FLOAT_EQ(Bar().arenaSlider->Value(), 601.0f);
    Car(4200.0f);
    Step();
    EXPECT_FLOAT_EQ(Bar().arenaSlider->Value(), 3000.0f);
    EXPECT_TRUE(Bar().ForArenaSlider->ActiveSelf());
    EXPECT_FALSE(Bar().ForLvlSlider->ActiveSelf());
}

TEST_F(PositionBarTest, TheArenaShowsItsBestDistanceOnceItsPrizeIsWon) {
    Progress::shop().endlessLevel = true;
    Progress::levels().arena_pack = 2;
    Progress::levels().winArena2 = true;
    // arena_pack picks which prize flag and which best score are read. The score is rounded for
    // display, so 1234.6 becomes 1235.
    Progress::levels().BestScoreArena2 = 1234.6f;
    Bar().InitProgressBar(Car(0.0f), 0.0f, 0.0f);
    EXPECT_TRUE(Bar().TakeReward->ActiveSelf());
    EXPECT_FALSE(Bar().NoTakeReward->ActiveSelf());
    EXPECT_EQ(Bar().BestScore->GetText(), "1235");
}

TEST_F(PositionBarTest, AReachedMissionGoalWinsAfterThreeSecondsOfGameTime) {
    Progress::Shop& shop = Progress::shop();
    shop.MissionLevel = true;
    shop.ActiveMissionType = Progress::MissionType::Kills;
    shop.MissionNumToAnd = 3;
    Bar().SetProgressBar(Car(0.0f), 0.0f, 0.0f);
    // The entry a Kills mission is measured by. Two of three leaves the mission open, and the
    // third completes it.
    race_->counts[1] = 2;
    Step();
    EXPECT_EQ(Bar().CountInMoment->GetText(), "2");
    EXPECT_EQ(race_->anDeath, 0);
    race_->counts[1] = 3;
    Step();
    EXPECT_EQ(race_->anDeath, 1) << "the car is made undying at once";
    EXPECT_TRUE(Bar().winMission);
    Step();
    EXPECT_TRUE(Bar().WinMissionAnim->IsInState("completed"));
    // Five seconds of pause would outlast the whole delay if it ran on real time.
    engine::Time::SetTimeScale(0.0f);
    Seconds(5.0);
    EXPECT_EQ(race_->winWindows, 0) << "the delay is game time";
    engine::Time::SetTimeScale(1.0f);
    // Together with the step above this stays just under three seconds, and the next 0.15 crosses
    // the mark.
    Seconds(2.9);
    EXPECT_EQ(race_->winWindows, 0);
    Seconds(0.15);
    EXPECT_EQ(race_->winWindows, 1);
    // Raises the count again and waits longer than a second delay would take, to show that the win
    // is not announced twice.
    race_->counts[1] = 9;
    Seconds(4.0);
    EXPECT_EQ(race_->winWindows, 1) << "a won mission checks no further";
    EXPECT_EQ(race_->anDeath, 1);
}

TEST_F(PositionBarTest, ADistanceMissionCountsTheCarsWholeDistanceFromTheStart) {
    Progress::Shop& shop = Progress::shop();
    shop.MissionLevel = true;
    shop.ActiveMissionType = Progress::MissionType::Distance;
    shop.MissionNumToAnd = 500;
    // The distance is measured from the start at 10, and its fraction is cut, not rounded: 110.7 -
    // 10 = 100.7 gives 100. The finish of 0 lies behind the start and plays no part.
    Bar().SetProgressBar(Car(110.7f), 10.0f, 0.0f);
    Step();
    EXPECT_EQ(race_->distance, 100);
    EXPECT_EQ(Bar().CountInMoment->GetText(), "100");
    EXPECT_TRUE(Bar().MissionIcoDistance->ActiveSelf());
    EXPECT_FALSE(Bar().MissionIcoKill->ActiveSelf());
}

// The car reference stays empty while the bar slides back, so anything that reads it in that time
// has to accept an empty one.
TEST_F(PositionBarTest, ASlidAwayBarSlidesBackBeforeItFollowsTheCar) {
    Bar().HideProgressBar();
    Seconds(0.6);
    Bar().SetProgressBar(Car(50.0f), 0.0f, 100.0f);
    EXPECT_FALSE(Bar()._car) << "the bar follows only once it is back";
    Seconds(0.6);
    EXPECT_TRUE(Bar()._car);
}

class CountdownTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Gui().interface_Controlls->InitControlls({}, {}, {}, {}, {}, {}, {});
    }
    GUIStartCouner& Counter() const { return *Gui().interface_StartCouner; }
    /// Runs frames until the countdown ends (or `limit` frames), noting each text it shows.
    std::vector<std::string> Run(int level, int* calls, int limit = 600) {
        std::vector<std::string> shown;
        Counter().StartCounting(level, 3, [calls] { ++*calls; });
        // The frame limit makes a countdown that never ends fail the test instead of hanging it.
        for (int i = 0; i < limit && Counter().counting.IsRunning(); ++i) {
            Step();
            const std::string& text = Counter().Label->GetText();
            // Notes a text only when it differs from the last one, so a caption held for many
            // frames appears once.
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
        return shown;
    }
};

TEST_F(CountdownTest, ALevelsTitleThenThreeTwoOneGoThenTheRaceStarts) {
    int calls = 0;
    EXPECT_EQ(Run(12, &calls), (std::vector<std::string>{"", "LEVEL 12", "3", "2", "1", "GO!"}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Shown("btn_pause")) << "the pause button comes back";
    // The label is shrunk to nothing rather than cleared, so its last text stays in place for the
    // next run to find.
    EXPECT_EQ(Counter().Label->GetTransform().LocalScale(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(CountdownTest, ARestartOfTheSameLevelSkipsTheTitleAndTheNextLevelShowsItsOwn) {
    int calls = 0;
    Run(12, &calls);
    // The first GO! is left over from the run before, not part of this countdown. For the same
    // reason the title of a new level is found at index 1.
    EXPECT_EQ(Run(12, &calls), (std::vector<std::string>{"GO!", "3", "2", "1", "GO!"}));
    EXPECT_EQ(Run(13, &calls)[1], "LEVEL 13");
    EXPECT_EQ(calls, 3);
}

TEST_F(CountdownTest, TheCountdownHidesThePauseButtonAndHoldsWhilePaused) {
    int calls = 0;
    Counter().StartCounting(1, 3, [&calls] { ++calls; });
    Seconds(0.6);
    EXPECT_FALSE(Shown("btn_pause"));
    engine::Time::SetTimeScale(0.0f);
    // Far longer than the whole countdown, so any part of it running on real time would have
    // reached the callback.
    Seconds(20.0);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    Seconds(6.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(CountdownTest, ANewCountdownAbandonsTheOldOneWithoutItsCallback) {
    int first = 0;
    int second = 0;
    Counter().StartCounting(4, 3, [&first] { ++first; });
    Seconds(1.5);
    Run(4, &second);
    // Leaves time after the second countdown for a late call from the first one to show up.
    Seconds(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CountdownTest, ArenaAndMissionRunsAreTitledByTheirKind) {
    int calls = 0;
    Progress::shop().endlessLevel = true;
    Progress::levels().active_pack = 3;
    EXPECT_EQ(Run(30, &calls)[1], "ARENA 3");
    Progress::shop().endlessLevel = false;
    Progress::shop().MissionLevel = true;
    // The level number differs from the run before, because a repeated number would skip the title
    // this test looks for.
    EXPECT_EQ(Run(31, &calls)[1], "MISSION");
}

}  // namespace
}  // namespace hud::test
