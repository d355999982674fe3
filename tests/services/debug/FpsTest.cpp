// The frame-rate window on a headless engine at steady frame rates: its text, colours and average,
// a pause, and dragging it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "services/debug/FPSMetter.hpp"
#include "services/debug/HUDFPS.hpp"

namespace {

using engine::Color;
using Varnolt::DebugModule::FPSMetter;
using Varnolt::DebugModule::HUDFPS;

// Frames of a chosen length go through PanelFixture::Step, and the tests read what the frame-rate
// window then shows. MakeHud puts a new HUDFPS on an object of its own, and the tests follow it
// through an engine::Ref, which reads false once the object is destroyed. Some tests change the
// time scale to check that the rates follow real frames and hold still in a pause. The last test
// puts the FPSMetter singleton through much the same.
class FpsTest : public debug_test::PanelFixture {
protected:
    HUDFPS& MakeHud() { return eng_.CreateObject("hud").AddComponent<HUDFPS>(); }
};

TEST_F(FpsTest, SteadyRatesShowTheirTextAndColour) {
    struct Row {
        int rate;
        const char* current;
        const char* average;
        Color color;
    };
    // 50 is green, 40 and 31 are yellow and 30 is already red, so the rows 31 and 30 pin that
    // edge.
    const std::vector<Row> rows = {
        {60, "60.0", "60", HUDFPS::kGreen},  {50, "50.0", "50", HUDFPS::kGreen},
        {40, "40.0", "40", HUDFPS::kYellow}, {31, "31.0", "31", HUDFPS::kYellow},
        {30, "30.0", "30", HUDFPS::kRed},    {20, "20.0", "20", HUDFPS::kRed},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rate);
        HUDFPS& hud = MakeHud();
        const engine::Ref<HUDFPS> ref = hud;
        // Three seconds at whatever rate: 60 frames a second give 180 frames of 1/60 s.
        Step(r.rate * 3, 1.0 / r.rate);
        EXPECT_EQ(ref->CurrentText(), r.current);
        EXPECT_EQ(ref->AverageText(), r.average);
        EXPECT_EQ(ref->CurrentColor(), r.color);
        EXPECT_EQ(ref->Label(), std::string(r.current) + " FPS\n" + r.average + " AVR");
        // The old window has to be gone before the next row makes its own; the frame after this
        // completes the destroy.
        engine::Destroy(ref->Owner());
        Step();
    }
}

TEST_F(FpsTest, TheAverageIsOfTheWholeRatesOfEveryUpdate) {
    // A steady 45.5 shows 45.5 now, but each update adds only 45 to the average.
    HUDFPS& hud = MakeHud();
    const engine::Ref<HUDFPS> ref = hud;
    Step(140, 1.0 / 45.5);
    EXPECT_EQ(ref->CurrentText(), "45.5");
    EXPECT_EQ(ref->AverageText(), "45");
}

TEST_F(FpsTest, DecimalsAreClampedToZeroToTen) {
    struct Row {
        int decimals;
        const char* shown;
    };
    // -3 is treated as 0 and 25 as 10. 60 is exact in a float, so the digits after the point are
    // zeros and the rows test the clamp alone.
    for (const Row& r : std::vector<Row>{{-3, "60"},
                                         {0, "60"},
                                         {1, "60.0"},
                                         {3, "60.000"},
                                         {10, "60.0000000000"},
                                         {25, "60.0000000000"}}) {
        EXPECT_EQ(HUDFPS::FormatRate(60.0f, r.decimals), r.shown) << r.decimals;
    }
}

TEST_F(FpsTest, NoNumberBeforeTheFirstMeasureAndNoNaNAcrossAPause) {
    HUDFPS& hud = MakeHud();
    const engine::Ref<HUDFPS> ref = hud;
    Step(2);
    // The first step of the measure comes before any frame was counted: nothing to show yet.
    EXPECT_EQ(ref->CurrentText(), "");
    EXPECT_EQ(ref->AverageText(), "");
    Step(60);
    ASSERT_EQ(ref->CurrentText(), "60.0");
    const std::string average = ref->AverageText();

    engine::Time::SetTimeScale(0.0f);
    Step(120);
    // Paused: the wait runs in game time, so the text stands still.
    EXPECT_EQ(ref->CurrentText(), "60.0");
    EXPECT_EQ(ref->AverageText(), average);

    engine::Time::SetTimeScale(1.0f);
    // A paused frame has no game time, and a rate taken from it could come out as NaN. One NaN
    // would stay in a running average, so the average is read again after the game resumes.
    Step(60);
    EXPECT_EQ(ref->CurrentText(), "60.0");
    EXPECT_EQ(ref->AverageText(), "60");
    EXPECT_EQ(ref->CurrentColor(), HUDFPS::kGreen);
}

TEST_F(FpsTest, HalfSpeedStillCountsRealFramesPerSecond) {
    HUDFPS& hud = MakeHud();
    const engine::Ref<HUDFPS> ref = hud;
    engine::Time::SetTimeScale(0.5f);
    // At half speed a frame of 1/60 s adds 1/120 s of game time. Dividing by that alone would show
    // 120, so the scale has to be worked back in.
    Step(240);
    EXPECT_EQ(ref->CurrentText(), "60.0");
}

TEST_F(FpsTest, DraggingTheWindowMovesIt) {
    HUDFPS& hud = MakeHud();
    const engine::Ref<HUDFPS> ref = hud;
    Step(2);
    EXPECT_FLOAT_EQ(ref->startRect.x, 10.0f);
    EXPECT_FLOAT_EQ(ref->startRect.y, 40.0f);
    // Its size follows the screen: a fifth and a tenth of the height.
    EXPECT_FLOAT_EQ(ref->startRect.w, kH / 5.0f);
    EXPECT_FLOAT_EQ(ref->startRect.h, kH / 10.0f);

    // The window covers x 10 to 154 and y 40 to 112, so (30, 50) grabs it. The finger then travels
    // (200, 300) and takes the corner from (10, 40) to (210, 340).
    engine::Input::FingerDown(0, {30.0f, 50.0f});
    Step();
    for (int i = 1; i <= 10; ++i) {
        engine::Input::FingerMove(0, {30.0f + 20.0f * i, 50.0f + 30.0f * i});
        Step();
    }
    engine::Input::FingerUp(0, {230.0f, 350.0f});
    Step(3);
    EXPECT_NEAR(ref->startRect.x, 210.0f, 1.0f);
    EXPECT_NEAR(ref->startRect.y, 340.0f, 1.0f);
    // It keeps that place.
    Step(30);
    EXPECT_NEAR(ref->startRect.x, 210.0f, 1.0f);

    ref->allowDrag = false;
    ref->startRect.x = 10.0f;
    ref->startRect.y = 40.0f;
    Step();
    // The same grab as before; with dragging on, this move would put the corner at (280, 290).
    engine::Input::FingerDown(0, {30.0f, 50.0f});
    Step();
    engine::Input::FingerMove(0, {300.0f, 300.0f});
    Step();
    engine::Input::FingerUp(0, {300.0f, 300.0f});
    Step(2);
    EXPECT_FLOAT_EQ(ref->startRect.x, 10.0f);
}

TEST_F(FpsTest, TheSimpleMeterMeasuresEveryHalfSecondAndRestartsWhenPressed) {
    FPSMetter& meter = FPSMetter::instance();
    EXPECT_EQ(&FPSMetter::instance(), &meter);
    const engine::Ref<FPSMetter> ref = meter;
    meter.Show(true);
    Step(90, 1.0 / 60.0);
    EXPECT_EQ(ref->FramesPerSec, 60);
    EXPECT_EQ(ref->FramesPerLev, 60);
    // Two more seconds at 30 bring the latest figure to 30, while the average still holds the
    // earlier 60s and falls between.
    Step(60, 1.0 / 30.0);
    EXPECT_EQ(ref->FramesPerSec, 30);
    EXPECT_GT(ref->FramesPerLev, 30);
    EXPECT_LT(ref->FramesPerLev, 60);
    // Paused: no game time, no new measure, nothing divided by zero.
    engine::Time::SetTimeScale(0.0f);
    Step(60, 1.0 / 30.0);
    EXPECT_EQ(ref->FramesPerSec, 30);
    engine::Time::SetTimeScale(1.0f);
    // The button over (0, 30)..(100, 130) restarts the measure.
    Tap(50.0f, 80.0f);
    EXPECT_EQ(ref->FramesPerSec, 0);
    EXPECT_EQ(ref->FramesPerLev, 0);
    Step(30, 1.0 / 30.0);
    EXPECT_EQ(ref->FramesPerLev, 30);
    // The ref is asked afterwards, not `meter`, as a plain reference dangles once the object is
    // gone.
    ref->Destroy();
    Step();
    EXPECT_FALSE(ref);
}

}  // namespace
