// The pause window in the HUD scene: what it shows, its caption, its switches, and the restart's
// fuel animation, which runs on real time while the race stands still.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "HudFixture.hpp"
#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/GameEnergyLogic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUIPause.hpp"

namespace hud::test {
namespace {

// Passes the window callbacks that only count, so a test can tell which action ran and how often.
// Nothing closes the window or starts a race in response.
class PauseTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Progress::shop().currency = 321;
        Progress::gameEnergy().isInfinite = false;
        Progress::gameEnergy().energy = 7;  // one ordinary start, not an arena start
        // The fuel object built from the record with no refill due.
        Progress::gameEnergy().lastAddedDate = WriteFuelText(DateTime::Now());
        // Has to follow the writes above, because the fuel object takes its state from the record
        // when it is built.
        GameEnergyLogic::Reset();
    }
    GUIPause& Pause() const { return *Gui().windows_pause; }
    // The callbacks go in the order resume, restart, levels, sound, music. The last two arguments
    // are the current settings, true meaning audible.
    void Open(const std::string& level = "12", bool sound = true, bool music = false) {
        Pause().Show(
            level, [this] { ++resumes_; }, [this] { ++restarts_; }, [this] { ++levels_; },
            [this] { ++sounds_; }, [this] { ++musics_; }, sound, music);
        engine::Time::SetTimeScale(0.0f);  // the race announces PausedRace
        Step();
    }

    int resumes_ = 0;
    int restarts_ = 0;
    int levels_ = 0;
    int sounds_ = 0;
    int musics_ = 0;
};

TEST_F(PauseTest, ShowsTheRubiesFuelCaptionAndSwitches) {
    Open("12", true, false);
    EXPECT_TRUE(Shown("PauseWindow"));
    EXPECT_TRUE(Shown("GUITransparent"));
    EXPECT_EQ(Pause().coin->GetText(), "321");
    EXPECT_EQ(Pause().fuel->GetText(), "7");
    EXPECT_FALSE(Pause().inf->ActiveSelf());
    EXPECT_EQ(Pause().levelNumberLable->GetText(), "LEVEL 12");
    EXPECT_FALSE(Pause().SoundBtn->IsOn()) << "sound on shows unchecked";
    EXPECT_TRUE(Pause().MusicBtn->IsOn()) << "music off shows checked";
    EXPECT_TRUE(Pause().text5->ActiveSelf());
    EXPECT_FALSE(Pause().text10->ActiveSelf());
    // Reopens the same window. If the first caption had overwritten its template, the second level
    // number would have no place to go.
    Pause().Hide();
    Progress::gameEnergy().isInfinite = true;
    Open("13");
    EXPECT_EQ(Pause().levelNumberLable->GetText(), "LEVEL 13") << "the caption template is kept";
    EXPECT_FALSE(Pause().fuel->Owner().ActiveSelf());
    EXPECT_TRUE(Pause().inf->ActiveSelf());
}

TEST_F(PauseTest, ButtonsRunTheirActions) {
    Open();
    Tap("btn_resume");
    Tap("btn_levels");
    Tap("SoundBtn");
    Tap("MusicBtn");
    EXPECT_EQ(resumes_, 1);
    EXPECT_EQ(levels_, 1);
    EXPECT_EQ(sounds_, 1);
    EXPECT_EQ(musics_, 1);
    // Sound was on, so the switch began unchecked. The callback merely counts, which leaves the
    // toggle itself as the only thing that can have changed the state.
    EXPECT_TRUE(Pause().SoundBtn->IsOn()) << "the toggle flips itself";
}

// Angles are folded into -180 to 180 before the sign is dropped, so a rotation of 356 degrees
// counts as a tilt of 4.
TEST_F(PauseTest, ResumeShakesWhenThePauseOpensAndAgainEveryFourteenRealSeconds) {
    const engine::Transform& resume = Object("btn_resume")->GetTransform();
    // Its tilt in degrees, either way.
    const auto tilt = [&] { return std::fabs(std::remainder(resume.LocalRotation(), 360.0f)); };
    // Takes the peak over a stretch, since a single frame may catch the button upright in
    // mid-swing. A step is a sixtieth of a second, so 0.5 seconds is 30 steps; adding 0.5 rounds
    // the product instead of cutting it.
    const auto largestTiltIn = [&](double seconds) {
        float largest = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Step();
            largest = std::max(largest, tilt());
        }
        return largest;
    };
    Open();  // the race stands still: time scale 0
    EXPECT_GT(largestTiltIn(0.5), 4.0f) << "a shake as the window opens";
    EXPECT_LT(tilt(), 0.01f) << "and upright again";
    EXPECT_LT(largestTiltIn(13.0), 0.01f) << "still until the next one";
    // The checks so far used 13.5 seconds, so this stretch runs to 15 and has the fourteenth
    // second inside it.
    EXPECT_GT(largestTiltIn(1.5), 4.0f) << "fourteen real seconds on, another";
}

TEST_F(PauseTest, RestartTakesItsFuelAnimationInRealTimeAndIgnoresEverythingMeanwhile) {
    Open();
    Tap("btn_restart");
    // Despite its name, the flag is raised by a restart too. While it is up the three taps below
    // do nothing, and it is lowered once the restart has run.
    EXPECT_TRUE(Pause()._isResumeClicked);
    EXPECT_TRUE(Shown("fuelFly"));
    Tap("btn_resume");
    Tap("btn_levels");
    Tap("btn_restart");
    Seconds(1.3);
    EXPECT_EQ(restarts_, 0);
    Seconds(0.2);
    EXPECT_EQ(restarts_, 1) << "1.5 s of real time at time scale 0";
    EXPECT_EQ(resumes_, 0);
    EXPECT_EQ(levels_, 0);
    // Longer than another whole animation of 1.5 seconds, so a restart queued by the second tap
    // would have shown up by now.
    Seconds(2.0);
    EXPECT_EQ(restarts_, 1) << "the second tap took no second fuel";
    EXPECT_FALSE(Pause()._isResumeClicked);
}

TEST_F(PauseTest, WithoutFuelForTheStartRestartRunsAtOnce) {
    // Set before opening, because the price and the caption are chosen when the window is shown.
    // With 7 in the tank a price of 10 cannot be paid, so the callback runs within the tap and no
    // animation starts.
    Progress::shop().endlessLevel = true;  // an arena start costs 10
    Open();
    EXPECT_TRUE(Pause().text10->ActiveSelf());
    EXPECT_FALSE(Pause().text5->ActiveSelf());
    EXPECT_EQ(Pause().levelNumberLable->GetText(), "ARENA 1");
    Tap("btn_restart");
    EXPECT_EQ(restarts_, 1);
    EXPECT_FALSE(Pause()._isResumeClicked);
}

TEST_F(PauseTest, AMissionCannotBeRestartedFromHere) {
    Progress::shop().MissionLevel = true;
    // Read before opening, since showing the window for a mission moves the resume button into the
    // place of the hidden restart button.
    const engine::Vec3 restartAt = Pause().objRestart->GetTransform().Position();
    Open();
    EXPECT_FALSE(Shown("btn_restart"));
    EXPECT_EQ(Pause().objResume->GetTransform().Position(), restartAt);
    EXPECT_EQ(Pause().levelNumberLable->GetText(), "MISSION");
}

}  // namespace
}  // namespace hud::test
