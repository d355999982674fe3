// The HUD's car panel, praise word, world tint and the two small pools, in the HUD scene.

#include <gtest/gtest.h>

#include "HudFixture.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIColorTint.hpp"
#include "race/hud/GUIInterfaceMessage.hpp"
#include "race/hud/HudPools.hpp"
#include "vehicles/weapons/BombRecharger.hpp"

namespace hud::test {
namespace {

// Fixture for small checks on the parts of the HUD. Values go in through the public setters and
// are read back from the labels, bars and objects of the scene.
class CarInfoTest : public HudTest {
protected:
    GUICarInfoFields& Info() const { return *Gui().interface_CarInfoBars; }
    bool Pulsing() const { return Info().rubyIcon->IsPlaying(); }
    // Counts the ticket objects that are switched on, without regard to which ones they are.
    int LitTickets() const {
        int n = 0;
        for (const auto& t : Info().tickets) n += t->Owner().ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(CarInfoTest, RubiesWhileHiddenSetTheLabelAndTheMissionCounterWithoutAPulse) {
    Info().Hide();
    Info().SetRubins(40);
    EXPECT_EQ(Info().rubiesLabel->GetText(), "40");
    // The mission counter must follow the rubies even when the panel is hidden, or progress made
    // in that time would be lost.
    EXPECT_EQ(race_->rubyGated, 40);
    Info().Show();
    // Showing the panel must not make up for the pulse that was skipped, so a frame passes before
    // the check.
    Step();
    EXPECT_FALSE(Pulsing());
}

TEST_F(CarInfoTest, TwoRubyCountsWithinHalfASecondPulseTheIconOnce) {
    Info().SetRubins(5);
    EXPECT_TRUE(Pulsing());
    Seconds(0.25);
    Info().SetRubins(10);
    // The pulse is timed in real time, so it runs through a pause too.
    engine::Time::SetTimeScale(0.0f);
    // This is 0.45 s after the first count. The next 0.1 s makes 0.55 s, past the half second of
    // one pulse, whereas a pulse restarted by the second count would have run to 0.75 s.
    Seconds(0.2);
    EXPECT_TRUE(Pulsing());
    Seconds(0.1);
    EXPECT_FALSE(Pulsing()) << "the second count started no pulse of its own";
    Info().SetRubins(15);
    EXPECT_TRUE(Pulsing()) << "a count after the pulse pulses again";
}

TEST_F(CarInfoTest, BombIconsShowTheCarsKindAndTicketBoxesOnlyOnLevels) {
    Info().SetBombIcon(3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Info().bombIcon[i]->Owner().ActiveSelf(), i == 3) << i;
    EXPECT_TRUE(Info().boxes->ActiveSelf());
    Progress::shop().endlessLevel = true;
    services::test::LogLines log;
    // There are six icons, 0 to 5, so 9 is limited to the last. The same call also updates the
    // ticket boxes, which is why the arena flag is set before it.
    Info().SetBombIcon(9);
    EXPECT_EQ(log.Count("no icon for bomb kind 9"), 1);
    EXPECT_TRUE(Info().bombIcon[5]->Owner().ActiveSelf()) << "an unknown kind shows the nearest one";
    EXPECT_FALSE(Info().boxes->ActiveSelf()) << "an arena run has no ticket boxes";
}

TEST_F(CarInfoTest, GaugesCountsAndBonusBars) {
    Info().ChangeHealthBar(0.25f);
    Info().ChangeTurboBar(0.5f);
    EXPECT_FLOAT_EQ(Info().healthBar->Value(), 0.25f);
    EXPECT_FLOAT_EQ(Info().turboBar->Value(), 0.5f);
    // Whole counts are written without decimals and others keep them, so 3.0 reads "3" and 2.5
    // reads "2.5".
    Info().ChangeRocketCount(3.0f);
    EXPECT_EQ(Info().rocketsLabel->GetText(), "3");
    EXPECT_TRUE(Info().bombsAnim->IsPlaying(GUICarInfoFields::kBombPickUpClip));
    Info().ChangeRocketCount(2.5f);
    EXPECT_EQ(Info().rocketsLabel->GetText(), "2.5");
    Info().ChangeBoostTurboBar(0.3f);
    EXPECT_TRUE(Info().boosturboBar->Owner().ActiveSelf());
    // A bonus bar is hidden at exactly 0. The 0.01 given to the health bar below still shows it,
    // however small the amount.
    Info().ChangeBoostTurboBar(0.0f);
    EXPECT_FALSE(Info().boosturboBar->Owner().ActiveSelf());
    Info().ChangeBoostHealthBar(0.01f);
    EXPECT_TRUE(Info().boosthealthBar->Owner().ActiveSelf());
}

TEST_F(CarInfoTest, TicketsLightFromTheFirstAndStopAtThree) {
    // CheckTickets sets the whole row to the given number and AddTicket lights one more. Two plus
    // two additions would make four, but the row ends at three.
    Info().CheckTickets(2);
    EXPECT_EQ(LitTickets(), 2);
    Info().AddTicket();
    Info().AddTicket();
    EXPECT_EQ(LitTickets(), 3);
    Info().CheckTickets(0);
    EXPECT_EQ(LitTickets(), 0);
}

TEST_F(CarInfoTest, TheRechargerShowsWithItsCallback) {
    int bombs = 0;
    Info().SetActiveRecharger(true, [&bombs] { ++bombs; });
    EXPECT_TRUE(Shown("recharger"));
    // One bomb every 12.2 s of real time while it is shown, the race paused or not.
    engine::Time::SetTimeScale(0.0f);
    // Just over one interval of 12.2 s, so exactly one bomb is due even though game time stands
    // still.
    Seconds(12.3);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(bombs, 1);
    // An empty callback is accepted when the recharger is switched off.
    Info().SetActiveRecharger(false, {});
    EXPECT_FALSE(Shown("recharger"));
}

TEST_F(CarInfoTest, PraiseWordsShowTheirTextsAndAnUnknownOneShowsNothing) {
    GUIInterfaceMessage& message = *Gui().interface_messanger;
    message.AnimateWithText(GUIInterfaceMessage::Words::bosskiller);
    EXPECT_EQ(message.label->GetText(), "BOSS KILLER!");
    EXPECT_TRUE(message.tween->IsPlaying());
    message.AnimateWithText(GUIInterfaceMessage::Words::iceage);
    EXPECT_EQ(message.label->GetText(), "ICE AGE!");
    // The value 9 matches no known word. The label must be emptied, or the previous praise would
    // be shown again.
    message.AnimateWithText(static_cast<GUIInterfaceMessage::Words>(9));
    EXPECT_EQ(message.label->GetText(), "");
}

TEST_F(CarInfoTest, TheWorldTintBlendsTowardsItsTargetWithAClampedFactor) {
    GUIColorTint& tint = *Gui().interface_ColorTint;
    tint.SetGameWorldColor({0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 1.0f}, 0.5f);
    // Half of each target component. These values are exact in binary floating point, so a direct
    // comparison works.
    EXPECT_EQ(tint.getGameWorldColor(), (engine::Color{0.5f, 0.25f, 0.0f, 0.5f}));
    // A factor of 7 is limited to 1 and gives the target itself, not a colour beyond it.
    tint.SetGameWorldColor({0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 1.0f}, 7.0f);
    EXPECT_EQ(tint.getGameWorldColor(), (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(CarInfoTest, AnExhaustedLabelPoolHandsOutItsFirstLabelAgain) {
    LabelPool::Init(1);
    LabelPool::LabelObject* first = LabelPool::GetLabelObject();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->label && first->animation);
    // An active object counts as in use. Together with the pool size of one, this leaves no free
    // label for the next request.
    first->transform->SetActive(true);
    first->animation->Play();
    services::test::LogLines log;
    LabelPool::LabelObject* again = LabelPool::GetLabelObject();
    EXPECT_EQ(again, first);
    EXPECT_EQ(log.Count("No free labels!!!"), 1);
    // The reused label's animation is stopped, so its new user does not inherit one that is half
    // played.
    EXPECT_FALSE(first->animation->IsPlaying());
    EXPECT_EQ(LabelPool::instance().labelList.size(), 1u) << "the pool never grows";
}

TEST_F(CarInfoTest, TheThumbPoolGivesNothingOnceEveryThumbIsOut) {
    ThumbsPool::Init(2);
    for (int i = 0; i < 2; ++i) {
        ThumbsPool::ThumbObject* t = ThumbsPool::GetThumbObject();
        ASSERT_NE(t, nullptr);
        // Switching the thumb on marks it as taken, otherwise the next request could return the
        // same one.
        t->transform->SetActive(true);
    }
    services::test::LogLines log;
    // Unlike the label pool, this one returns null when it is exhausted, so callers have to check
    // the result.
    EXPECT_EQ(ThumbsPool::GetThumbObject(), nullptr);
    EXPECT_EQ(log.Count("No free thumbs!!!"), 1);
}

}  // namespace
}  // namespace hud::test
