// The gauge: what each operation does with the switch on and off, spending and regeneration frame
// by frame, the callbacks, and the paused or zero-time regeneration that must not poison the value.

#include <cmath>

#include "VehiclesFixture.hpp"
#include "vehicles/Barrel.hpp"

namespace vehicles::test {
namespace {

// Drives a single gauge directly and frame by frame, then compares its value and the number of
// callbacks it raised. The fixture starts it at 50 of 100, so a percentage and an absolute amount
// are the same size until a test changes MaxValue. Writing the value raises the callback too, so
// tests that count calls zero calls_ after their set-up and before the step they measure.
class BarrelTest : public VehiclesTest {
protected:
    BarrelTest() {
        gauge_.MaxValue = 100.0f;
        gauge_.Value(50.0f);
        gauge_.callback = [this] { ++calls_; };
        calls_ = 0;
    }
    Barrel& gauge_ = Add<Barrel>();
    int calls_ = 0;
};

struct OperationCase {
    const char* name;
    void (*act)(Barrel&);
    float whenOff;  // value afterwards with Enable false
    float whenOn;   // and with Enable true
    int callsOff;   // callbacks with Enable false
    int callsOn;    // and with Enable true
};

TEST_F(BarrelTest, EachOperationAgainstTheSwitch) {
    // The literal's type picks the overload: 10 is an absolute amount that the switch can block,
    // 80.0f is a percentage of MaxValue that ignores it. Thus -70.0f takes 70 percent of 100 from
    // 50 and leaves -20, while the int -70 stops at 0.
    const OperationCase cases[] = {
        {"Increase(int 10)", [](Barrel& b) { b.Increase(10); }, 50.0f, 60.0f, 0, 1},
        {"Increase(int 80) clamps", [](Barrel& b) { b.Increase(80); }, 50.0f, 100.0f, 0, 1},
        {"Increase(int -70) clamps at 0", [](Barrel& b) { b.Increase(-70); }, 50.0f, 0.0f, 0, 1},
        {"Increase(-70 percent) may go below 0", [](Barrel& b) { b.Increase(-70.0f); }, -20.0f, -20.0f, 1, 1},
        {"Increase(80 percent) caps", [](Barrel& b) { b.Increase(80.0f); }, 100.0f, 100.0f, 1, 1},
        {"Use(15)", [](Barrel& b) { b.Use(15.0f); }, 35.0f, 35.0f, 1, 1},
        {"Use(80) clamps at 0", [](Barrel& b) { b.Use(80.0f); }, 0.0f, 0.0f, 1, 1},
        {"Value = 120 unclamped", [](Barrel& b) { b.Value(120.0f); }, 120.0f, 120.0f, 1, 1},
        {"Use(true) only sets the flag", [](Barrel& b) { b.Use(true); }, 50.0f, 50.0f, 0, 0},
    };
    for (const OperationCase& c : cases) {
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
            gauge_.Enable = on;
            // The last row leaves the in-use flag set, so it is cleared before each run. The
            // counter is zeroed after Value(50), which itself calls back.
            gauge_.Use(false);
            gauge_.Value(50.0f);
            calls_ = 0;
            c.act(gauge_);
            EXPECT_FLOAT_EQ(gauge_.Value(), on ? c.whenOn : c.whenOff);
            EXPECT_EQ(calls_, on ? c.callsOn : c.callsOff);
        }
    }
}

TEST_F(BarrelTest, ASwitchedOffGaugeKeepsItsValueWhileInUseOrRegenerating) {
    gauge_.Use(true);
    gauge_.Restore = true;
    gauge_.RestoreTime = 2.0f;
    // Enable is not touched here; the test relies on the gauge starting switched off.
    Frames(30);
    EXPECT_FLOAT_EQ(gauge_.Value(), 50.0f);
    EXPECT_EQ(calls_, 0);
    gauge_.Use(false);
    Frames(30);
    EXPECT_FLOAT_EQ(gauge_.Value(), 50.0f);
}

TEST_F(BarrelTest, SpendingReachesExactlyZeroAndKeepsCallingBack) {
    gauge_.Enable = true;
    gauge_.UsageValue = 100.0f;
    gauge_.Value(100.0f);
    gauge_.Use(true);
    calls_ = 0;
    Frames(30);  // half a second
    EXPECT_NEAR(gauge_.Value(), 50.0f, 0.01f);
    Frames(40);
    // At 100 per second the gauge is empty after 60 of the 70 frames. The last ten must neither go
    // below 0 nor stop the callbacks.
    EXPECT_EQ(gauge_.Value(), 0.0f);
    EXPECT_EQ(calls_, 70);
}

TEST_F(BarrelTest, RegenerationFillsOverRestoreTimeAndCallsBackAtTheTop) {
    gauge_.Enable = true;
    gauge_.Restore = true;
    gauge_.RestoreTime = 4.0f;  // 25 per second
    gauge_.Value(0.0f);
    Seconds(2.0);
    EXPECT_NEAR(gauge_.Value(), 50.0f, 0.01f);
    Seconds(3.0);
    EXPECT_EQ(gauge_.Value(), 100.0f);
    calls_ = 0;
    Frames(10);
    EXPECT_EQ(gauge_.Value(), 100.0f);
    EXPECT_EQ(calls_, 10);
    // While in use it spends instead.
    gauge_.UsageValue = 60.0f;
    gauge_.Use(true);
    // Restore is still on: 100 - 60 gives 40, whereas regenerating at the same time would give 65.
    Seconds(1.0);
    EXPECT_NEAR(gauge_.Value(), 40.0f, 0.01f);
}

TEST_F(BarrelTest, ARestoreTimeOfZeroOrLessRegeneratesNothingAndAPauseLeavesNoNaN) {
    gauge_.Enable = true;
    gauge_.Restore = true;
    for (const float restore : {0.0f, -3.0f}) {
        gauge_.RestoreTime = restore;
        gauge_.Value(40.0f);
        Frames(5);
        EXPECT_EQ(gauge_.Value(), 40.0f);
    }
    gauge_.MaxValue = 0.0f;  // 0 / 0 and times a paused frame's 0 must not reach the value either
    gauge_.RestoreTime = 0.0f;
    engine::Time::SetTimeScale(0.0f);
    Frames(5);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(std::isnan(gauge_.Value()));
    gauge_.MaxValue = 100.0f;
    gauge_.RestoreTime = 4.0f;
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    // Nothing has written the value since the loop, so the 40 must also have survived the frames
    // with MaxValue at 0.
    EXPECT_EQ(gauge_.Value(), 40.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BarrelTest, PercentIncreaseCapsAtTheMaximumAndAWriteAboveItIsBroughtBackLater) {
    gauge_.MaxValue = 300.0f;
    gauge_.Value(100.0f);
    // 50 percent of 300 is 150, so 100 becomes 250; the second call would reach 400 and is capped
    // at 300.
    gauge_.Increase(50.0f);
    EXPECT_FLOAT_EQ(gauge_.Value(), 250.0f);
    gauge_.Increase(50.0f);
    EXPECT_FLOAT_EQ(gauge_.Value(), 300.0f);
    gauge_.MaxValue = 100.0f;
    gauge_.Value(120.0f);
    EXPECT_FLOAT_EQ(gauge_.Value(), 120.0f);
    // Spending nothing still clamps, which brings 120 down to 100.
    gauge_.Use(0.0f);
    EXPECT_FLOAT_EQ(gauge_.Value(), 100.0f);
}

}  // namespace
}  // namespace vehicles::test
