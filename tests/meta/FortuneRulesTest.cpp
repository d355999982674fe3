// The fortune wheel's rules as tables: the draw over its 101 values, the landing angle whatever
// the constant phase lasted and at time scale 0, the lamp chase's wait, the generated wheel's
// release and layout, and the wheel's data as the economy settings hold it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneBase.hpp"
#include "meta/fortune/FortuneSettings.hpp"
#include "meta/fortune/FortuneWindow.hpp"
#include "meta/fortune/dev/FortuneConstructor.hpp"
#include "services/ServiceFakes.hpp"

namespace fortune::test {
namespace {

// Each row gives the sector weights and how many of the 101 values must fall on each sector, so
// the wins of a row sum to 101. The length of wins also sets which sector indices the loop
// accepts.
struct DrawCase {
    const char* name;
    std::vector<int> weights;
    std::vector<int> wins;  // of the 101 draw values, per sector
    // True where SectorOf must fall back and write a line containing "sector 0"; false demands
    // that no such line appears.
    bool logged;
};

TEST(FortuneDraw, TheHundredAndOneValuesFallByTheWeights) {
    // Read as ranges laid end to end from 0: weights 30 and 70 give sector 0 the values 0 to 29
    // and sector 1 the values 30 to 100, which is 71 values. With 60, 60, 10 the second sector
    // gets 60 to 100, 41 values, and the third would start at 120.
    const DrawCase cases[] = {
        {"sum 100: the last sector takes the value 100", {30, 70}, {30, 71}, false},
        {"below 100: the rest goes to the last sector", {20, 30}, {20, 81}, false},
        {"above 100: a range starting past 100 is never drawn", {60, 60, 10}, {60, 41, 0}, false},
        {"empty: sector 0", {}, {101}, true},
        {"all weights 0: sector 0", {0, 0}, {101, 0}, true},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        services::test::LogLines log;
        // Sized from the expected wins, not from the weights, because the row without weights
        // still needs a slot for sector 0.
        std::vector<int> wins(c.wins.size(), 0);
        for (int r = 0; r <= 100; ++r) {
            const int s = FortuneBase::SectorOf(c.weights, r);
            // Both bounds are asserted before the increment, since s indexes wins and a bad sector
            // would write outside the vector.
            ASSERT_GE(s, 0);
            ASSERT_LT(static_cast<std::size_t>(s), wins.size());
            ++wins[static_cast<std::size_t>(s)];
        }
        EXPECT_EQ(wins, c.wins);
        EXPECT_EQ(log.Count("sector 0") > 0, c.logged);
    }
}

/// A bare wheel widget on a canvas: FortuneBase with its data's curve.
class FortuneLandingTest : public engine::test::EngineTest {
protected:
    // The wheel's object reference and the curve are assigned before the first frames run, so the
    // component never goes through a frame without them.
    void SetUp() override {
        engine::SceneObject& canvas = core_scenes::ScreenCanvas("Canvas", 0);
        engine::SceneObject& face = core_scenes::Placed("wheel", canvas.GetTransform(), {400.0f, 400.0f}, {});
        wheel_ = &canvas.AddComponent<FortuneBase>();
        wheel_->wheelTransform = engine::Ref<engine::SceneObject>(face);
        wheel_->SpinCurve = FortuneSettings::Load().spinCurve;
        Frames();
    }
    // The time scale is global and the last landing cases leave it at 0, which would freeze scaled
    // time for later tests.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    FortuneBase* wheel_ = nullptr;
};

struct LandingCase {
    int n;
    int sector;
    // Angle of sector 0 in degrees; the other sectors are counted upwards from it.
    float zero;
    float start;
    // Degrees of the movement before the release. It is passed to TargetAngle but takes no part in
    // the expected landing, so neither its sign nor its size may shift the result.
    float moved;
    // Share of half a sector by which the landing is off the sector's middle: 0.8 with 8 sectors
    // is 0.8 * 45 / 2 = 18 degrees.
    float scatter;
    float constantSeconds;
    float timeScale;
};

TEST_F(FortuneLandingTest, TheWheelLandsOnTheDrawnSectorWhateverTheConstantPhaseLasted) {
    // Checked first, because with a curve that does not end at 1 the angle failures below would
    // come from the data and not from the landing logic.
    ASSERT_FLOAT_EQ(wheel_->SpinCurve.Evaluate(1.0f), 1.0f);
    // The second row expects 0 + 5 * 45 + 18 = 243 degrees, the third 22.5 + 7 * 45 - 18 = 319.5,
    // whatever angle the wheel started from.
    const LandingCase cases[] = {
        {8, 0, 0.0f, 0.0f, -20.0f, 0.0f, 0.0f, 1.0f},    {8, 5, 0.0f, 137.0f, -20.0f, 0.8f, 1.0f, 1.0f},
        {8, 7, 22.5f, -40.0f, 35.0f, -0.8f, 7.3f, 1.0f}, {11, 3, -90.0f, 10.0f, 5.0f, 0.3f, 2.5f, 0.0f},
        {2, 1, 0.0f, 359.0f, -3.0f, 0.5f, 0.4f, 0.0f},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " sectors, sector " + std::to_string(c.sector));
        engine::Time::SetTimeScale(c.timeScale);
        // The same wheel serves all the rows, so its angle is set anew before the target is
        // computed from that start.
        wheel_->CurrentAngle(c.start);
        const float target = FortuneBase::TargetAngle(c.moved, c.zero, c.start, c.n, c.sector, c.scatter);
        int ended = -1;
        // The flag is already checked on the next statement, so DoSpin has to set spinning before
        // its first wait. While ended stays -1 the callback has not run.
        wheel_->StartCoroutine(wheel_->DoSpin(
            FortuneBase::kSpinSeconds, target, [&](int s) { ended = s; }, c.sector));
        ASSERT_TRUE(wheel_->spinning);
        // Rounded and not truncated, because a float product such as 7.3f * 60 need not come out
        // as exactly 438 frames.
        Frames(static_cast<int>(std::lround(c.constantSeconds * 60.0f)));
        EXPECT_EQ(ended, -1);
        wheel_->spinning = false;  // Stop
        // 120 frames are the two seconds of slowing down and two more are margin. The rows with
        // time scale 0 need the same count, so the spin must run on unscaled time.
        Frames(2 * 60 + 2);
        ASSERT_EQ(ended, c.sector) << "two real seconds after Stop";
        EXPECT_FALSE(wheel_->forME);
        const float span = 360.0f / static_cast<float>(c.n);
        const float expected =
            engine::WrapDegrees(c.zero + span * static_cast<float>(c.sector) + c.scatter * span / 2.0f);
        const float landed = engine::WrapDegrees(wheel_->CurrentAngle());
        // The remainder brings the difference into -180 to 180, so 359.95 and 0.02 count as 0.07
        // degrees apart instead of nearly a full turn.
        EXPECT_NEAR(std::remainder(landed - expected, 360.0f), 0.0f, 0.1f);
        Frames(100);  // the start tint runs out
        EXPECT_FALSE(wheel_->TintStartOn);
    }
}

TEST(FortuneChase, TheLampsWaitByTheSpeedAndNeverForEver) {
    // The wait is half a second divided by the size of the speed: -10 gives 0.05. Plain division
    // would give about 5e29 seconds for 1e-30, and nothing usable for 0 or NAN, so these rows
    // expect 0.5.
    const struct {
        float speed;
        float wait;
    } cases[] = {{0.0f, 0.5f},    {1e-30f, 0.5f},      {1.0f, 0.5f},
                 {-10.0f, 0.05f}, {9.0f, 0.5f / 9.0f}, {NAN, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Fortune::ChaseWait(c.speed), c.wait) << c.speed;
}

TEST(FortuneGeneratedWheel, AReleaseSpinsFromTheLastMoveAndAStillOneSpinsFourSecondsOnce) {
    // The rows fit this reading: drop the fraction of moved, take the remainder by ten with its
    // sign, turn at least once, and add three to the turns for the seconds. So -23 gives -3 turns
    // in 6 seconds, while 20 leaves 0 and falls back to one turn in 4.
    const struct {
        float moved;
        float lastSign;
        float time;
        float turns;
    } cases[] = {
        {0.0f, -1.0f, 4.0f, -1.0f},  // no motion since the last drag step: its direction, one turn
        {0.0f, 1.0f, 4.0f, 1.0f},    {0.5f, -1.0f, 4.0f, 1.0f},  {7.9f, 1.0f, 10.0f, 7.0f},
        {-23.0f, 1.0f, 6.0f, -3.0f}, {20.0f, -1.0f, 4.0f, 1.0f},
    };
    for (const auto& c : cases) {
        float time = 0.0f;
        float angle = 0.0f;
        // Launch returns its results through time and angle. Sector 2 of 10 lies at 2 * 36 = 72
        // degrees, so one positive turn ends at 5 + 360 - 30 + 72 = 407.
        FortuneWheel::Launch(c.moved, c.lastSign, 30.0f, 10, 2, 5.0f, time, angle);
        EXPECT_FLOAT_EQ(time, c.time) << c.moved;
        EXPECT_FLOAT_EQ(angle, 5.0f + c.turns * 360.0f - 30.0f + 72.0f) << c.moved;
    }
}

class FortuneConstructorTest : public engine::test::EngineTest {};

TEST_F(FortuneConstructorTest, BuildsOneSectorAndOneLampAFrameRoundTheCentre) {
    engine::SceneObject& canvas = core_scenes::ScreenCanvas("Canvas", 0);
    engine::SceneObject& area = core_scenes::Placed("area", canvas.GetTransform(), {300.0f, 300.0f}, {});
    FortuneSector& sector = fortune_window::BuildSector(area.GetTransform(), 150.0f, 6, {});
    // The lamp sits inside a holder, and it is the holder that must end up hidden; the sector
    // template is hidden through its own owner.
    engine::SceneObject& holder = engine::CreateObject("lamp", &area.GetTransform());
    holder.AddComponent<engine::RectTransform>().Stretch();
    FortuneLamp& lamp = fortune_window::BuildLamp(holder.GetTransform(), 160.0f, 0.0f, &holder);
    FortuneConstructor& c = area.AddComponent<FortuneConstructor>();
    c.sector = engine::Ref<FortuneSector>(sector);
    c.sectorCount = 6;
    c.sectorPrices = {5, 10, 15, 20, 25, 30};
    c.lamp = engine::Ref<FortuneLamp>(lamp);
    c.lampCount = 8;
    // Six sectors and eight lamps at one a frame need at most 14 frames, so 20 leave a margin.
    Frames(20);
    const FortuneWheel* w = area.GetComponentInChildren<FortuneWheel>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->sectors.size(), 6u);
    ASSERT_EQ(w->lamps.size(), 8u);
    for (int i = 0; i < 6; ++i) {
        const FortuneSector& s = *w->sectors[static_cast<std::size_t>(i)];
        // Sector angles run downwards, from 360 for the first to 60 for the last. The first is
        // expected as 360, not wrapped to 0.
        EXPECT_FLOAT_EQ(s.GetTransform().LocalRotation(), static_cast<float>(6 - i) * 60.0f);
        EXPECT_EQ(s.Owner().Name(), "sector_" + std::to_string(i + 1));
        EXPECT_EQ(s.amount, 5 * (i + 1));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(w->lamps[static_cast<std::size_t>(i)]->GetTransform().LocalRotation(),
                        static_cast<float>(i) * 45.0f);
    }
    EXPECT_FALSE(sector.Owner().ActiveSelf()) << "the templates are hidden";
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_FALSE(w->canSpin) << "no input until the scene allows it";
}

TEST(FortuneData, TheShippedWheelReadsCleanlyWithAHundredWeightEachPack) {
    // Declared before the engine so that the directory outlives it, as locals are destroyed in
    // reverse order.
    engine::test::TempDir dir;
    engine::Engine eng(engine::test::TestOptions(dir));
    services::test::LogLines log;
    const FortuneSettings s = FortuneSettings::Load();
    EXPECT_EQ(log.Count("fortuneWheel"), 0);
    ASSERT_GE(s.sectors.size(), 2u);
    // A draw over the weights yields an index into the sectors, so each pack needs exactly one
    // weight per sector.
    for (const auto& w : s.weights) {
        EXPECT_EQ(w.size(), s.sectors.size());
        int sum = 0;
        for (const int v : w) sum += v;
        EXPECT_EQ(sum, 100);
    }
    EXPECT_LT(s.omission, 1.0f) << "a landing stays inside its sector";
    EXPECT_GT(s.gearRadius, 0.0f);
    EXPECT_LT(s.minTouchRadius, s.maxTouchRadius);
    EXPECT_FLOAT_EQ(s.spinCurve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(s.spinCurve.Evaluate(1.0f), 1.0f);
}

TEST(FortuneData, BrokenDataIsLoggedAndGivesAWheelThatStillTurns) {
    pugi::xml_document doc;
    // The XML is well formed, so parsing succeeds and only the values are at fault: a lone sector
    // with unusable attributes, a curve whose single key lies at time 2, and an omission of 7.
    ASSERT_TRUE(doc.load_string(R"(<PriceConfig><fortuneWheel>
        <sectors><sector sectorType="gold" color="pink" prize="-5" weight1="x"/></sectors>
        <SpinCurve><key time="2" value="1"/></SpinCurve>
        <omission>7</omission>
      </fortuneWheel></PriceConfig>)"));
    services::test::LogLines log;
    const FortuneSettings s = FortuneSettings::FromXml(doc);
    EXPECT_GE(log.Count("fortuneWheel"), 5);
    ASSERT_EQ(s.sectors.size(), 2u) << "one sector is too few: two empty ruby sectors";
    for (const auto& sector : s.sectors) {
        EXPECT_EQ(sector.type, FortuneSector::SectorType::rubins);
        EXPECT_EQ(sector.prize, 0);
    }
    // Equal weights above zero keep the replacement wheel out of the all-zero case of the draw.
    EXPECT_EQ(s.weights[0], (std::vector<int>{1, 1}));
    EXPECT_FLOAT_EQ(s.spinCurve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(s.omission, 0.0f);
}

}  // namespace
}  // namespace fortune::test
