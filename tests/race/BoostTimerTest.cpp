// The super-bonus timer in the HUD scene: its icon emptying over the bonus's game-time duration,
// the world's tint while it runs, and what happens before it is set up or while one runs.

#include <gtest/gtest.h>

#include "HudFixture.hpp"
#include "engine/ui/Image.hpp"
#include "race/hud/BoostTimer.hpp"
#include "race/hud/GUIColorTint.hpp"

namespace hud::test {
namespace {

// Fixture with a timer that is already set up. The tests start bonuses by name and read three
// results: the icon's fill, whether the icon is shown, and the world colour held by the tint.
class BoostTimerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Timer().Init(*Gui().interface_ColorTint);
    }
    BoostTimer& Timer() const { return *Gui().interface_BoostTimer; }
    // Number falls back to index 0 for a name it does not know, so a mistyped name here would
    // quietly read the first icon.
    engine::Image& Icon(const char* name) const { return *Timer().Icons[Timer().Number(name)].Ico; }
    bool IconShown(const char* name) const { return Icon(name).Owner().ActiveSelf(); }
    engine::Color Tint() const { return Gui().interface_ColorTint->getGameWorldColor(); }
    engine::Color Effect(const char* name) const { return Timer().Icons[Timer().Number(name)].EffectColor; }
};

TEST_F(BoostTimerTest, ATenSecondFreezeEmptiesItsIconOverTenSecondsOfGameTime) {
    Timer().StartTimer(10.0f, BoostTimer::kFrozen);
    EXPECT_TRUE(IconShown(BoostTimer::kFrozen));
    EXPECT_FLOAT_EQ(Icon(BoostTimer::kFrozen).fillAmount, 1.0f) << "full on the first frame";
    EXPECT_EQ(Tint(), Effect(BoostTimer::kFrozen)) << "the world takes the freeze's colour at once";
    // Frames go on while the time scale is 0, so an unchanged fill shows that the countdown
    // follows game time and not real time.
    engine::Time::SetTimeScale(0.0f);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(Icon(BoostTimer::kFrozen).fillAmount, 1.0f) << "frozen while paused";
    engine::Time::SetTimeScale(1.0f);
    Seconds(5.0);
    // Five of ten seconds are gone. The tolerance of 0.002 is 0.02 s of the ten.
    EXPECT_NEAR(Icon(BoostTimer::kFrozen).fillAmount, 0.5f, 0.002f);
    // This brings game time to 9.97 s, just before the end, and the next 0.05 s takes it to 10.02
    // s, just after. The paused three seconds do not count.
    Seconds(4.97);
    EXPECT_TRUE(IconShown(BoostTimer::kFrozen));
    Seconds(0.05);
    EXPECT_FALSE(IconShown(BoostTimer::kFrozen));
    EXPECT_EQ(Tint(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(BoostTimerTest, StopEndsTheCountdownOnItsNextFrame) {
    Timer().StartTimer(8.0f, BoostTimer::kCloud);
    Seconds(1.0);
    Timer().Stop();
    // Stop does not clear the icon and the tint itself. The countdown does so when it next runs,
    // so a frame must pass before they are checked.
    Step();
    EXPECT_FALSE(IconShown(BoostTimer::kCloud));
    EXPECT_EQ(Tint(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(BoostTimerTest, AHalfSecondBonusTintsHalfWayToItsColour) {
    Timer().StartTimer(0.5f, BoostTimer::kMeteors);
    const engine::Color e = Effect(BoostTimer::kMeteors);
    const engine::Color t = Tint();
    // A half-second bonus starts at half of each colour component, alpha included, where the
    // ten-second freeze above starts at its full colour.
    EXPECT_FLOAT_EQ(t.r, e.r / 2.0f);
    EXPECT_FLOAT_EQ(t.a, e.a / 2.0f);
}

TEST_F(BoostTimerTest, ASecondBonusReplacesTheRunningOneAndItsIcon) {
    Timer().StartTimer(10.0f, BoostTimer::kCloud);
    Seconds(2.0);
    Timer().StartTimer(4.0f, BoostTimer::kMeteors);
    EXPECT_FALSE(IconShown(BoostTimer::kCloud));
    EXPECT_TRUE(IconShown(BoostTimer::kMeteors));
    // The second bonus of 4 s has ended, while the first would still have 10 - 2 - 4.1 = 3.9 s to
    // go. A countdown left running would therefore still show its tint here.
    Seconds(4.1);
    EXPECT_FALSE(IconShown(BoostTimer::kMeteors));
    EXPECT_FALSE(IconShown(BoostTimer::kCloud)) << "the replaced countdown does not come back";
    EXPECT_EQ(Tint(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(BoostTimerTest, AnUnknownNameFallsBackToTheFirstIcon) {
    EXPECT_EQ(Timer().Number("Tornado"), 0);
    Timer().StartTimer(2.0f, "Tornado");
    // Index 0 is the cloud's icon, so that is the one an unknown name shows.
    EXPECT_TRUE(IconShown(BoostTimer::kCloud));
}

TEST_F(BoostTimerTest, ATimerSwitchedOffMidwayGoesOnWithTheTimeItHadLeft) {
    Timer().StartTimer(6.0f, BoostTimer::kFrozen);
    Seconds(2.0);
    Timer().Owner().SetActive(false);
    // The ten seconds exceed the four that were left, so a countdown that kept running while
    // switched off would have finished by now.
    Seconds(10.0);
    Timer().Owner().SetActive(true);
    // Four of six seconds remain, a fill of about 0.667, and it must already be right before
    // another frame has run.
    EXPECT_NEAR(Icon(BoostTimer::kFrozen).fillAmount, 4.0f / 6.0f, 0.01f);
    Seconds(4.1);
    EXPECT_FALSE(IconShown(BoostTimer::kFrozen));
}

// Uses the plain HUD scene, because the fixture above calls Init in SetUp and would hide the case
// of a timer that was not set up.
class BoostTimerWithoutSetUpTest : public HudTest {};

TEST_F(BoostTimerWithoutSetUpTest, BeforeInitOrWithoutIconsNothingShows) {
    BoostTimer& timer = *Gui().interface_BoostTimer;
    services::test::LogLines log;
    timer.StartTimer(5.0f, BoostTimer::kCloud);
    EXPECT_EQ(log.Count("BoostTimer Not inited"), 1);
    EXPECT_FALSE(timer.Icons[0].Ico->Owner().ActiveSelf());
    timer.Init(*Gui().interface_ColorTint);
    // The icons are cleared after Init, so the second start gets past the set-up check and meets
    // the empty list.
    timer.Icons.clear();
    timer.StartTimer(5.0f, BoostTimer::kCloud);
    Seconds(1.0);
    // A second of frames has passed, so a count of one also shows that the message is not repeated
    // per frame.
    EXPECT_EQ(log.Count("BoostTimer has no icons"), 1);
    EXPECT_EQ(Gui().interface_ColorTint->getGameWorldColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace hud::test
