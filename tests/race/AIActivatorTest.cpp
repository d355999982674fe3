// Enemy car streaming over the game's enemy template: entries placed ahead or from behind, cars
// handed to the race controller, the eleventh evicting the leftmost, cars switched off far outside
// the window, drifting back, set down on the ground under their wheels when they return, and
// staying parked where there is no ground.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/StreamFixture.hpp"
#include "race/level/AIActivator.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/ShadowPool.hpp"

namespace {

using namespace race::test;
using Entry = x::AIObject::AIObjectNode;

// Fixture that drives the streaming frame by frame: Restart loads the entries, MoveCamera shifts
// the window, and the results are read from the recording race (handed, left) and from the
// activator's activeList and stack. The bounds in the tests follow from the distance of 26: a car
// is placed or set down from 26 behind, is switched off beyond 52, and is set down from ahead
// within 39.
class AIActivatorTest : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        camera_->orthographicSize = 9.0f;  // half-width 16: the enemies' distance is 26
        race_ = &InstallRace();
        ai_ = &eng_.CreateObject("_AIs").AddComponent<AIActivator>();
        ai_->CreateStack(camera_->GetTransform(), 1, AIActivator::kPoolSize);
    }
    /// Static ground along y = slope x from x0 to x1.
    void Ground(float x0, float x1, float slope = 0.0f) {
        // Two points make one straight edge, so the surface height at any x between them is slope
        // * x, and 0 with the default slope. The tests compute their expected heights from this.
        engine::SceneObject& g = eng_.CreateObject("Ground");
        g.SetLayer(GameLayers::Ground());
        g.AddComponent<engine::EdgeCollider2D>().SetPoints(
            std::vector<engine::Vec2>{{x0, slope * x0}, {x1, slope * x1}});
    }
    // Callers need exactly one car in play. The EXPECT records a wrong count but does not stop the
    // helper, and front() still runs, so the list must not be empty.
    AIObject& OnlyCar() {
        EXPECT_EQ(ai_->activeList.size(), 1u);
        return *ai_->activeList.front();
    }

    RecordingRace* race_ = nullptr;
    AIActivator* ai_ = nullptr;
    // A member is constructed before SetUp runs, so lines logged while the stack of cars is
    // created are captured too. The first test relies on this when it expects no lines at all.
    LogLines log_;
};

TEST_F(AIActivatorTest, TenCarsArePreparedOffWithAShadowAndSpreadSortingOrders) {
    ASSERT_EQ(ai_->stack.size(), 10u);
    EXPECT_EQ(ai_->distanceToActivate(), 26.0f);
    for (const AIObject* car : ai_->stack) {
        EXPECT_FALSE(car->gameObject->ActiveSelf());
        EXPECT_EQ(car->gameObject->Name(), "Enemy 1");
        ASSERT_TRUE(car->aiController);
        EXPECT_EQ(car->shadow->size, 1.1f);
        EXPECT_EQ(car->shadow->shadowType, ShadowType::FixedSize);
    }
    const auto order = [](const AIObject* car) {
        return car->gameObject->GetComponentInChildren<engine::SpriteRenderer>(true)->SortingOrder();
    };
    // Three places apart in the stack gives 30, which is ten sorting orders per car on average and
    // keeps the sprites of overlapping cars from interleaving.
    EXPECT_EQ(order(ai_->stack[3]) - order(ai_->stack[0]), 30);
    EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
}

TEST_F(AIActivatorTest, AnEntryAheadComesAtOnceAndOneMarkedIsAheadOnlyOnceTheCameraPassedIt) {
    Ground(-200.0f, 400.0f);
    // Both entries share one position and differ in the flag and the kind, so the kind in the
    // hand-over record tells which of the two was placed.
    std::vector<Entry> entries = {Enemy(50.0f, 4.0f, false, 2), Enemy(50.0f, 4.0f, true, 3)};
    ai_->Restart(entries);
    MoveCamera(23.0f);  // 50 is beyond 23 + 26
    EXPECT_TRUE(race_->handed.empty());
    // The leading edge is now 24.5 + 26 = 50.5, just past the entry at 50. The flagged entry stays
    // in needToActivateList, because it waits for the trailing edge instead.
    MoveCamera(24.5f);
    ASSERT_EQ(race_->handed.size(), 1u);
    EXPECT_EQ(race_->handed[0].kind, 2);
    EXPECT_EQ(ai_->needToActivateList.size(), 1u);
    const engine::SceneObject& placed = race_->handed[0].car->Owner();
    EXPECT_TRUE(placed.ActiveSelf());
    EXPECT_EQ(placed.GetTransform().Position().x, 50.0f);
    MoveCamera(75.0f);  // 50 is not yet behind 75 - 26
    EXPECT_EQ(race_->handed.size(), 1u);
    // The trailing edge is 77 - 26 = 51, so the flagged entry at 50 now lies behind the window and
    // is placed there.
    MoveCamera(77.0f);
    ASSERT_EQ(race_->handed.size(), 2u);
    EXPECT_EQ(race_->handed[1].kind, 3);
    EXPECT_TRUE(ai_->needToActivateList.empty());
}

TEST_F(AIActivatorTest, AnEleventhEnemyIsNotPlacedAndTheLeftmostCarLeaves) {
    Ground(-200.0f, 400.0f);
    std::vector<Entry> entries;
    // The entries stand at 10, 11 and so on up to 20, all inside the window of a camera at 0, so
    // eleven entries compete for ten cars in a single frame.
    for (int i = 0; i < 11; ++i) entries.push_back(Enemy(10.0f + static_cast<float>(i), 4.0f));
    ai_->Restart(entries);
    MoveCamera(0.0f);
    EXPECT_EQ(race_->handed.size(), 10u);
    EXPECT_EQ(ai_->Evicted(), 1);
    // Placed from the last entry back: the entry at 10 found no car and the one at 11 made room.
    for (const AIObject* car : ai_->activeList) EXPECT_GT(car->position().x, 11.5f);
    // Ten cars were placed and one was taken back without being used again in that frame, which
    // leaves nine in play and one in the stack.
    EXPECT_EQ(ai_->activeList.size(), 9u);
    EXPECT_EQ(ai_->stack.size(), 1u);
    // The hand-over records keep the evicted car as well, and it is recognised by its position,
    // which eviction leaves at exactly 11.
    for (const auto& h : race_->handed) {
        if (h.car->GetTransform().Position().x == 11.0f) {
            EXPECT_FALSE(h.car->Owner().ActiveSelf());
            ASSERT_EQ(race_->left.size(), 1u) << "the race is told the evicted car left";
            EXPECT_EQ(race_->left[0].Get(), h.car.Get());
        }
    }
}

TEST_F(AIActivatorTest, ACarFarBehindIsParkedDriftsForwardAndIsSetDownInsideTheWindow) {
    Ground(-200.0f, 600.0f);
    std::vector<Entry> entries = {Enemy(30.0f, 4.0f)};
    ai_->Restart(entries);
    MoveCamera(10.0f);
    AIObject& car = OnlyCar();
    car.aiController->InvisibleSpeed = 600.0f;  // 10 units a frame
    EXPECT_TRUE(car.enabled());

    // The distance is 82 - 30 = 52, and the comparison is strict, so a car at the limit keeps
    // running. Half a unit more switches it off.
    MoveCamera(30.0f + 52.0f);  // exactly 2 x AD behind: still on
    EXPECT_TRUE(car.enabled());
    MoveCamera(30.0f + 52.5f);
    EXPECT_FALSE(car.enabled());
    EXPECT_FALSE(car.aiController->Enabled());
    // A kinematic body is not pulled down by gravity, which is what lets the parked car hold its
    // height while it drifts.
    EXPECT_TRUE(car.aiController->isKinematic());
    const float parkedY = car.position().y;
    // Parking lifts the car far above the track, whose surface is at y = 0 here.
    EXPECT_GT(parkedY, 100.0f);

    // The frame that parked the car did not move it, so this first drift step starts from 30 and
    // ends at 40.
    MoveCamera(100.0f);  // 30 < 100 - 26: drifts right
    EXPECT_NEAR(car.position().x, 40.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(car.position().x, 60.0f, 1e-3f);
    EXPECT_FALSE(car.enabled());
    EXPECT_EQ(car.position().y, parkedY);
    Frames(3);  // 70, 80, and 80 is within the window: set down on the ground
    EXPECT_TRUE(car.enabled());
    EXPECT_TRUE(car.aiController->Enabled());
    EXPECT_NEAR(car.position().x, 80.0f, 1e-3f);
    // The ground is flat at y = 0, so the lift is the whole expected height.
    EXPECT_NEAR(car.position().y, AIActivator::kGroundLift, 1e-3f);
    // The first placement is not counted, only the return from parking.
    EXPECT_EQ(ai_->SwitchedOn(), 1);
}

TEST_F(AIActivatorTest, ACarFarAheadDriftsBackUntilItIsWithinOneAndAHalfDistances) {
    Ground(-400.0f, 600.0f);
    std::vector<Entry> entries = {Enemy(30.0f, 4.0f)};
    ai_->Restart(entries);
    MoveCamera(10.0f);
    AIObject& car = OnlyCar();
    car.aiController->InvisibleSpeed = 600.0f;
    // The limit ahead is -30 + 52 = 22, so the car at 30 is parked. It comes back at 39 and not at
    // 52, and this gap keeps a car near the limit from flipping on and off.
    MoveCamera(-30.0f);  // 30 > -30 + 52
    EXPECT_FALSE(car.enabled());
    MoveCamera(-40.0f);  // drifts left while beyond -40 + 39
    EXPECT_NEAR(car.position().x, 20.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(car.position().x, 0.0f, 1e-3f);
    // At 0 the car is still beyond -40 + 39 = -1, so the first frame moves it to -10. The second
    // finds it inside and sets it down without a further step.
    Frames(2);  // on to -10, within 1.5 x 26 of -40: set down
    EXPECT_TRUE(car.enabled());
    EXPECT_NEAR(car.position().x, -10.0f, 1e-3f);
}

TEST_F(AIActivatorTest, ACarSetDownOnASlopeIsTiltedWithItAboveTheHigherWheel) {
    constexpr float kSlope = 0.5f;
    Ground(-400.0f, 600.0f, kSlope);
    // The start height is 15 + 4 = 19, four units above the slope at x = 30.
    std::vector<Entry> entries = {Enemy(30.0f, 30.0f * kSlope + 4.0f)};
    ai_->Restart(entries);
    MoveCamera(10.0f);
    AIObject& car = OnlyCar();
    MoveCamera(90.0f);  // parked
    ASSERT_FALSE(car.enabled());
    const Car2DSuspensionModuleBase& s = car.aiController->SuspensionModule();
    // The wheel positions are read while the car is parked, because setting it down tilts it and
    // moves them. The ground rises to the right, so the wheel with the greater x stands over the
    // higher ground.
    const float higher = std::max(s.rearwheel->Position().x, s.frontwheel->Position().x) * kSlope;
    // The car at 30 is already between 40 - 26 = 14 and 40 + 39 = 79, so it is set down in this
    // frame without drifting.
    MoveCamera(40.0f);
    ASSERT_TRUE(car.enabled());
    // A slope of 0.5 gives about 26.57 degrees.
    EXPECT_NEAR(car.gameObject->GetTransform().Rotation(), std::atan(kSlope) * engine::kRad2Deg, 0.01f);
    EXPECT_NEAR(car.position().y, higher + AIActivator::kGroundLift, 1e-3f);
    EXPECT_NEAR(car.rotationOnEnable.z, std::atan(kSlope) * engine::kRad2Deg, 0.01f);
}

TEST_F(AIActivatorTest, ACarOverNoGroundStaysParkedAndDriftsOn) {
    Ground(-200.0f, 40.0f);
    std::vector<Entry> entries = {Enemy(30.0f, 4.0f)};
    ai_->Restart(entries);
    MoveCamera(10.0f);
    AIObject& car = OnlyCar();
    car.aiController->InvisibleSpeed = 600.0f;
    MoveCamera(90.0f);
    const float parkedY = car.position().y;
    // The car passes 40, 50, 60 and 70 in the first four frames. From 70 on it is inside the
    // window, but the ground stops at 40, so the search for it fails.
    Frames(8);  // reaches the window at 64, where the ground has ended
    EXPECT_FALSE(car.enabled());
    EXPECT_GT(ai_->Misses(), 0);
    EXPECT_GT(car.position().x, 64.0f);
    // A failed search must leave the car at its parking height, or it would hang or fall in view
    // of the player.
    EXPECT_EQ(car.position().y, parkedY);
    EXPECT_EQ(ai_->SwitchedOn(), 0);
}

TEST_F(AIActivatorTest, ARestartReturnsEveryCarAndAKilledCarIsNotReplaced) {
    Ground(-200.0f, 400.0f);
    std::vector<Entry> entries = {Enemy(20.0f, 4.0f), Enemy(24.0f, 4.0f)};
    ai_->Restart(entries);
    MoveCamera(0.0f);
    ASSERT_EQ(ai_->activeList.size(), 2u);
    ai_->activeList[0]->gameObject->SetActive(false);  // killed
    // The activator notices the inactive object on its next frame and puts the car back, which
    // gives one in play and nine in the stack.
    Frames();
    EXPECT_EQ(ai_->activeList.size(), 1u);
    EXPECT_EQ(ai_->stack.size(), 9u);
    // Moving far away and back parks and returns the surviving car. The hand-over count stays at
    // two, so neither that return nor the killed car's entry causes a new hand-over.
    MoveCamera(300.0f);
    MoveCamera(0.0f);
    EXPECT_EQ(race_->handed.size(), 2u);

    ai_->Restart(entries);
    EXPECT_TRUE(ai_->activeList.empty());
    EXPECT_EQ(ai_->stack.size(), 10u);
    EXPECT_EQ(race_->left.size(), 1u) << "the car still in play left; the killed one had gone";
    // After a restart the same entries are open again, including that of the killed car.
    MoveCamera(0.0f);
    EXPECT_EQ(ai_->activeList.size(), 2u);
}

}  // namespace
