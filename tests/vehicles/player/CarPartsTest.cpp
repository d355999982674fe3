// The small parts of the player's car: the flip observer's payouts and run counter, the bite
// sensor's reports, the event relay, the floating sprite, and the HUD scene's test body.

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2dEventListener.hpp"
#include "vehicles/CarObserver.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/FloaterScript.hpp"
#include "vehicles/dev/GUI_test_car_controller.hpp"
#include "vehicles/player/PlayerCarFixture.hpp"

namespace vehicles::test {
namespace {

using Item = RaceCalls::enItem;

// Each part is tried alone on bare objects built in the test, without a full car from a template.
// Some parts are driven by direct calls, others by running physics steps or frames. Results come
// from the recording race, from listeners added in the test or from the part's own fields. Flip
// payouts reach the race as pickups, which Paid collects.
class CarPartsTest : public PlayerCarTest {
protected:
    // Returns the amounts in the order they were paid, and fails the test if a pickup of another
    // kind was collected.
    std::vector<int> Paid() const {
        std::vector<int> paid;
        for (const auto& c : player_->collected) {
            EXPECT_EQ(c.kind, Item::Flip);
            paid.push_back(c.amount);
        }
        return paid;
    }
};

TEST_F(CarPartsTest, FlipsInARowPaySixtyForwardAndThirtyBackward) {
    auto& observer = engine::CreateObject("Car").AddComponent<CarObserver>();
    // A jump of 280 degrees pays nothing; the turn is kept for the next flip in that direction,
    // and a turn back takes from it.
    for (int i = 0; i < 14; ++i) observer.Observe(200.0f - 20.0f * i, 180.0f - 20.0f * i);
    // Observe takes the previous angle and then the current one, and a falling angle counts as
    // positive. Fourteen steps of 20 make 280, short of the 300 that pays.
    EXPECT_TRUE(Paid().empty());
    EXPECT_FLOAT_EQ(observer.rotAccum, 280.0f);
    // From 100 to 110 is a turn back by 10, so 280 becomes 270.
    observer.Observe(100.0f, 110.0f);
    EXPECT_FLOAT_EQ(observer.rotAccum, 270.0f);
    observer.Observe(100.0f, 60.0f);  // 310: the first front flip
    for (int flip = 0; flip < 2; ++flip) {
        // The first flip, at 310, cleared the total and did not carry 10 over. Six steps of 50
        // then make exactly 300, which is enough to pay.
        for (int i = 0; i < 6; ++i) observer.Observe(300.0f, 250.0f);
    }
    EXPECT_EQ(Paid(), (std::vector<int>{60, 60, 60}));
    EXPECT_EQ(observer.FlipCountWithDir(), 3);
    EXPECT_EQ(player_->front, 3);
    for (int i = 0; i < 6; ++i) observer.Observe(250.0f, 300.0f);  // counter-clockwise: a back flip
    EXPECT_EQ(Paid(), (std::vector<int>{60, 60, 60, 30}));
    // The sign of the count is the direction. A flip the other way starts a new run, so 3 goes to
    // -1 and not to 2.
    EXPECT_EQ(observer.FlipCountWithDir(), -1);
    EXPECT_EQ(player_->back, 1);
    EXPECT_FLOAT_EQ(observer.rotAccum, 0.0f);
}

TEST_F(CarPartsTest, AStepThroughTheWrapIsSkippedAndARunPastAByteStillPaysForward) {
    auto& observer = engine::CreateObject("Car").AddComponent<CarObserver>();
    // The raw difference is 340, a jump across 0 and not a real turn of that size. The step is
    // dropped whole, so even the true 20 degrees are not added.
    observer.Observe(350.0f, 10.0f);
    EXPECT_FLOAT_EQ(observer.rotAccum, 0.0f);
    observer.Observe(350.0f, 340.0f);
    EXPECT_FLOAT_EQ(observer.rotAccum, 10.0f);
    // The first back flip from a count of 0 is -1.
    observer.rotAccum = -299.0f;
    // A step of -2 takes the total to -301, past the limit for a back flip.
    observer.Observe(10.0f, 12.0f);
    EXPECT_EQ(observer.FlipCountWithDir(), -1);
    // 127 is the largest value of a signed byte. If the count were held in one, the next flip
    // would wrap it to -128 and read as a backward run.
    observer.FlipCountWithDir(127);
    observer.rotAccum = 299.0f;
    observer.Observe(12.0f, 10.0f);
    EXPECT_EQ(observer.FlipCountWithDir(), 128);
    // Only the last payment is looked at, since the back flip above has already paid.
    EXPECT_EQ(Paid().back(), 60);
}

TEST_F(CarPartsTest, ASpinningCarIsWatchedEveryPhysicsStep) {
    engine::SceneObject& car = engine::CreateObject("Car");
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    car.AddComponent<CarObserver>();
    body.SetAngularVelocity(-400.0f);  // clockwise
    Seconds(1.0);
    // About 400 degrees in one second pass 300 once. What is left, about 100, is far from a second
    // payment.
    EXPECT_EQ(Paid(), std::vector<int>{60});
}

TEST_F(CarPartsTest, TheSensorReportsEveryOverlappingColliderEveryStepWhileSubscribed) {
    engine::SceneObject& jaw = engine::CreateObject("Jaw");
    auto& body = jaw.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    auto& trigger = jaw.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({2.0f, 2.0f});
    trigger.SetTrigger(true);
    auto& sensor = jaw.AddComponent<EatSensor>();
    // Each prey is 0.4 wide and centred 0.5 from the middle, so it spans 0.3 to 0.7 on its side.
    // Both lie wholly inside the 2 by 2 trigger without touching each other.
    for (const float x : {-0.5f, 0.5f}) {
        engine::SceneObject& prey = engine::CreateObject("Prey");
        prey.GetTransform().SetPosition({x, 0.0f, 0.0f});
        prey.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
    }
    int reports = 0;
    sensor.Eating.Add([&](engine::SceneObject& o) {
        EXPECT_EQ(o.Name(), "Prey");
        ++reports;
    });
    Steps(2);
    EXPECT_EQ(reports, 4);  // two objects, two steps
    // Disabling drops the listeners and enabling does not bring them back, so a subscriber has to
    // add itself again. Otherwise the three steps below would give six reports.
    sensor.SetEnabled(false);
    sensor.SetEnabled(true);
    reports = 0;
    Steps(3);
    EXPECT_EQ(reports, 0);
}

TEST_F(CarPartsTest, TheRelayRaisesItsEventsFromCallsAndMessages) {
    auto& relay = engine::CreateObject("Car").AddComponent<Car2dEventListener>();
    relay.ChangeTurbo(3);  // nobody listens: nothing happens
    std::vector<int> turbo;
    std::vector<bool> burning;
    relay.ChangeTurboEvent.Add([&](int p) { turbo.push_back(p); });
    relay.OnTurboEvent.Add([&](bool on) { burning.push_back(on); });
    relay.ChangeTurbo(4);
    // A message finds the method by its name and raises the same event as the direct call. In the
    // next line the number 1 reaches the listener as true.
    relay.Owner().SendMessage("ChangeTurbo", 5);
    relay.Owner().SendMessage("OnTurbo", 1);
    EXPECT_EQ(turbo, (std::vector<int>{4, 5}));
    EXPECT_EQ(burning, std::vector<bool>{true});
}

TEST_F(CarPartsTest, AFloatingSpriteMovesUpALevelAndTurnsWithItsGuide) {
    engine::SceneObject& car = engine::CreateObject("Car");
    engine::SceneObject& wheel = engine::CreateObject("Wheel", &car.GetTransform());
    engine::SceneObject& floater = engine::CreateObject("Floater", &wheel.GetTransform());
    // Held inactive until Angle and GO are set, because the script acts on activation: the sprite
    // has its new parent and angle right after SetActive(true), before a frame runs.
    floater.SetActive(false);
    engine::SceneObject& sprite = engine::CreateObject("Sprite", &floater.GetTransform());
    sprite.AddComponent<engine::SpriteRenderer>("player", "car2_reel");
    auto& script = floater.AddComponent<FloaterScript>();
    script.Angle = {0.0f, 0.0f, 30.0f};
    script.GO = engine::Ref<engine::SceneObject>(wheel);
    floater.SetActive(true);
    EXPECT_EQ(sprite.GetTransform().Parent(), &car.GetTransform());
    EXPECT_FLOAT_EQ(sprite.GetTransform().Rotation(), 30.0f);
    wheel.GetTransform().SetLocalRotation(75.0f);
    Frames();
    EXPECT_FLOAT_EQ(sprite.GetTransform().LocalRotation(), 75.0f);
    // The sprite is no longer a child of the floater, so it would stay visible unless the script
    // hid it too.
    floater.SetActive(false);
    EXPECT_FALSE(sprite.ActiveSelf());
}

TEST_F(CarPartsTest, TheHudTestBodySpinsFadesItsTurboAndCountsBombs) {
    engine::SceneObject& body = engine::CreateObject("Body");
    auto& rigidbody = body.AddComponent<engine::Rigidbody2D>();
    rigidbody.SetGravityScale(0.0f);
    auto& sprite = body.AddComponent<engine::SpriteRenderer>("player", "car0_hull_0");
    auto& test = engine::CreateObject("Test").AddComponent<GUI_test_car_controller>();
    test.body = engine::Ref<engine::SceneObject>(body);
    // Only the sign of the direction counts: 3 spins at the plain 150, clockwise, and 0 stops the
    // body.
    for (const auto& [direction, spin] : {std::pair{3, -150.0f}, {-1, 150.0f}, {0, 0.0f}}) {
        test.Set(direction, false);
        EXPECT_NEAR(rigidbody.AngularVelocity(), spin, 1e-3f) << direction;
    }
    test.Set(0, true);
    EXPECT_FLOAT_EQ(sprite.color.b, 1.0f);
    EXPECT_FLOAT_EQ(test.turboBarel, 0.995f);
    // At 0.005 a call, 300 calls would use 1.5, more than is left, so the exact 0 shows that the
    // value stops there.
    for (int i = 0; i < 300; ++i) test.Set(0, true);
    EXPECT_EQ(test.turboBarel, 0.0f);
    EXPECT_EQ(sprite.color.r, 0.0f);
    for (int i = 0; i < 7; ++i) test.Fire();
    EXPECT_EQ(test.bombBarel, 0);
}

}  // namespace
}  // namespace vehicles::test
