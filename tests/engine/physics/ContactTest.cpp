// Contact notices: trigger enter, stay and exit, collision data, safe handlers, layers and
// collision groups.

#include <algorithm>

#include "PhysicsTest.hpp"
#include "engine/Templates.hpp"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, TriggerStaysEveryStepWhileOverlappingAndExitsOnce) {
    world_.SetGravity({});
    BoxCollider2D& zone = Ground(0.0f);
    zone.SetTrigger(true);
    zone.SetSize({2.0f, 1.0f});
    auto& seen = zone.Owner().AddComponent<Listener>();
    Rigidbody2D& ball = Body<CircleCollider2D>({-3.0f, -0.5f}, "ball");
    ball.Owner().GetComponent<CircleCollider2D>()->SetRadius(0.25f);
    ball.SetVelocity({5.0f, 0.0f});  // 0.1 units a step, across a 2-unit zone
    Steps(80);

    ASSERT_EQ(seen.Count("TriggerEnter"), 1);
    ASSERT_EQ(seen.Count("TriggerExit"), 1);
    const std::int64_t entered = seen.First("TriggerEnter")->step;
    const std::int64_t left = seen.First("TriggerExit")->step;
    EXPECT_EQ(seen.Count("TriggerStay"), left - entered);  // every step from the first, not the last
    EXPECT_GT(left - entered, 20);
    EXPECT_EQ(seen.First("TriggerEnter")->other, "ball");
    for (const auto& e : seen.log) {
        if (e.what == "TriggerStay") {
            EXPECT_TRUE(e.step >= entered && e.step < left);
        }
    }
    EXPECT_EQ(seen.Count("CollisionEnter"), 0);
}

TEST_F(PhysicsTest, CollisionEnterCarriesPointsNormalAndApproachSpeed) {
    BoxCollider2D& ground = Ground(0.0f);
    auto& groundSeen = ground.Owner().AddComponent<Listener>();
    Rigidbody2D& ball = Body<CircleCollider2D>({0.0f, 3.0f}, "ball");
    auto& seen = ball.Owner().AddComponent<Listener>();
    Steps(60);

    const auto* enter = seen.First("CollisionEnter");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->other, "ground");
    EXPECT_EQ(enter->collision.collider, &ground);
    EXPECT_EQ(enter->collision.ownRigidbody, &ball);
    EXPECT_EQ(enter->collision.rigidbody, nullptr);
    ASSERT_GE(enter->collision.contactCount, 1);
    EXPECT_NEAR(enter->collision.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
    EXPECT_NEAR(enter->collision.contacts[0].point.y, 0.0f, 0.05f);
    // Before the solver stopped it: the fall speed from 2.5 units up, about 7 units per second.
    EXPECT_LT(enter->collision.relativeVelocity.y, -6.0f);

    const auto* mirror = groundSeen.First("CollisionEnter");
    ASSERT_NE(mirror, nullptr);
    EXPECT_NEAR(mirror->collision.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_GT(mirror->collision.relativeVelocity.y, 6.0f);
    EXPECT_GT(seen.Count("CollisionStay"), 10);

    ball.SetVelocity({0.0f, 20.0f});
    Steps(5);
    EXPECT_EQ(seen.Count("CollisionExit"), 1);
    EXPECT_EQ(groundSeen.Count("CollisionExit"), 1);
}

TEST_F(PhysicsTest, HandlersMayHideAndDestroyObjectsDuringNotices) {
    BoxCollider2D& ground = Ground(0.0f);
    auto& groundSeen = ground.Owner().AddComponent<Listener>();
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 5; ++i) {
        Rigidbody2D& b =
            Body<CircleCollider2D>({static_cast<float>(i) - 2.0f, 0.6f}, "ball" + std::to_string(i));
        b.Owner().GetComponent<CircleCollider2D>()->SetRadius(0.2f);
        balls.push_back(&b);
    }
    // Inside their enter notices: the first ball hides itself, the second switches its body off,
    // the third makes its body kinematic, the fourth destroys the fifth.
    auto& l0 = balls[0]->Owner().AddComponent<Listener>();
    l0.onNotice = [&](const std::string&, Collider2D&) { balls[0]->Owner().SetActive(false); };
    auto& l1 = balls[1]->Owner().AddComponent<Listener>();
    l1.onNotice = [&](const std::string&, Collider2D&) { balls[1]->SetEnabled(false); };
    auto& l2 = balls[2]->Owner().AddComponent<Listener>();
    l2.onNotice = [&](const std::string& what, Collider2D&) {
        if (what == "CollisionEnter") balls[2]->SetKinematic(true);
    };
    auto& l3 = balls[3]->Owner().AddComponent<Listener>();
    const Ref<SceneObject> victim = balls[4]->Owner();
    l3.onNotice = [victim](const std::string&, Collider2D&) {
        if (SceneObject* v = victim.Get()) Destroy(*v);
    };
    Steps(60);

    EXPECT_FALSE(balls[0]->Owner().ActiveSelf());
    EXPECT_EQ(l0.Count("CollisionEnter"), 1);
    EXPECT_EQ(l1.Count("CollisionEnter"), 1);
    // The hidden ball, the switched-off body, the kinematic one (Box2D lets a kinematic body touch
    // nothing static) and the destroyed one left the ground.
    EXPECT_EQ(groundSeen.Count("CollisionExit"), 4);
    EXPECT_TRUE(balls[2]->IsKinematic());
    EXPECT_EQ(Physics2D::Raycast({-2.0f, 5.0f}, {0.0f, -1.0f}).Collider(), &ground);  // not the hidden ball
    EXPECT_LT(balls[1]->Position().y, 0.6f);  // it stopped where it was switched off
    EXPECT_GT(balls[1]->Position().y, 0.1f);
}

TEST_F(PhysicsTest, ChangingALayerRefiltersTouchingContactsAtOnce) {
    BoxCollider2D& ground = Ground(0.0f, kObjects);
    auto& seen = ground.Owner().AddComponent<Listener>();
    Rigidbody2D& car = Body({0.0f, 0.5f}, "car");
    car.Owner().SetLayer(kCar);
    Steps(20);
    ASSERT_EQ(seen.Count("CollisionEnter"), 1);
    const float rest = car.Position().y;

    car.Owner().SetLayer(kCarRespawn);  // CarRespawn passes through Objects
    Steps(1);
    EXPECT_EQ(seen.Count("CollisionExit"), 1);
    Steps(10);
    EXPECT_LT(car.Position().y, rest - 0.1f);

    car.Owner().SetLayer(kCar);
    car.SetVelocity({});
    car.GetTransform().SetPosition({0.0f, 0.6f});
    Steps(20);
    EXPECT_EQ(seen.Count("CollisionEnter"), 2);
    EXPECT_NEAR(car.Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThrough) {
    world_.IgnoreLayerCollision(kGround, kBoost);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kBoost, kGround));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kCarRespawn, kEnemyCar));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kCar, kGround));
    Ground(0.0f, kGround);
    Rigidbody2D& pickup = Body({0.0f, 0.5f});
    pickup.Owner().SetLayer(kBoost);
    Steps(30);
    EXPECT_LT(pickup.Position().y, -0.5f);
}

TEST_F(PhysicsTest, BodiesOfOneGroupNeverCollideWhileAConstructionCollidesWithItself) {
    world_.SetGravity({});
    // A car: a body with a wheel deep inside it, both in one group; another box nearby.
    Rigidbody2D& car = Body({0.0f, 0.0f}, "car");
    auto& seen = car.Owner().AddComponent<Listener>();
    Rigidbody2D& wheel = Body<CircleCollider2D>({0.0f, 0.0f}, "wheel", &car.GetTransform());
    wheel.Owner().GetComponent<CircleCollider2D>()->SetRadius(0.2f);
    car.SetCollisionGroup(7);
    wheel.SetCollisionGroup(7);
    Rigidbody2D& other = Body({0.9f, 0.0f}, "other");
    // A construction of two bodies, one below the other, overlapping, with no group.
    Rigidbody2D& beam = Body({0.0f, 10.0f}, "beam");
    auto& beamSeen = beam.Owner().AddComponent<Listener>();
    Rigidbody2D& plank = Body({0.5f, 10.0f}, "plank", &beam.GetTransform());
    Steps(5);

    EXPECT_EQ(seen.Count("CollisionEnter"), 1);  // the unrelated box only
    EXPECT_EQ(seen.First("CollisionEnter")->other, "other");
    EXPECT_NEAR(wheel.Position().x, 0.0f, 1e-4f);
    EXPECT_GT(other.Position().x, 0.9f);  // pushed apart
    ASSERT_EQ(beamSeen.Count("CollisionEnter"), 1);
    EXPECT_EQ(beamSeen.First("CollisionEnter")->other, "plank");
    EXPECT_GT(plank.Position().x - beam.Position().x, 0.5f);  // they pushed each other apart

    // Grouping them afterwards ends the contact at once.
    beam.SetCollisionGroup(8);
    plank.SetCollisionGroup(8);
    Steps(1);
    EXPECT_EQ(beamSeen.Count("CollisionExit"), 1);
}

TEST_F(PhysicsTest, ChildTriggerReportsToItsObjectAndToItsBodysObject) {
    world_.SetGravity({});
    Rigidbody2D& car = Body({0.0f, 0.0f}, "car");
    auto& carSeen = car.Owner().AddComponent<Listener>();
    SceneObject& jaw = eng_.CreateObject("jaw", &car.GetTransform());
    jaw.GetTransform().SetLocalPosition({1.5f, 0.0f});
    jaw.AddComponent<CircleCollider2D>().SetTrigger(true);
    auto& jawSeen = jaw.AddComponent<Listener>();
    Rigidbody2D& prey = Body({1.5f, 0.0f}, "prey");
    prey.SetKinematic(true);
    Steps(3);
    EXPECT_EQ(jawSeen.Count("TriggerEnter"), 1);
    EXPECT_EQ(jawSeen.Count("TriggerStay"), 3);
    EXPECT_EQ(carSeen.Count("TriggerEnter"), 1);
    jawSeen.SetEnabled(false);  // a disabled component hears nothing
    Steps(2);
    EXPECT_EQ(jawSeen.Count("TriggerStay"), 3);
    EXPECT_EQ(carSeen.Count("TriggerStay"), 5);
}

TEST_F(PhysicsTest, ATriggerMeetsNothingOnTheLayersItLeavesOut) {
    world_.SetGravity({});
    SceneObject& jaw = eng_.CreateObject("jaw");
    jaw.SetLayer(kEnemyCar);
    auto& mouth = jaw.AddComponent<CircleCollider2D>();
    mouth.SetRadius(2.0f);
    mouth.SetTrigger(true);
    mouth.SetExcludedLayers(Layers::Bit(kEnemyCar));
    auto& seen = jaw.AddComponent<Listener>();
    Rigidbody2D& other = Body({-1.5f, 0.0f}, "other enemy");
    other.Owner().SetLayer(kEnemyCar);
    Rigidbody2D& car = Body({1.5f, 0.0f}, "car");
    car.Owner().SetLayer(kCar);
    Steps(2);
    ASSERT_EQ(seen.Count("TriggerEnter"), 1);
    EXPECT_EQ(seen.First("TriggerEnter")->other, "car");
    EXPECT_EQ(world_.ContactCount(), 1);  // the jaw and the other enemy make no contact at all

    // A copy leaves out the same layers; letting the layer back in meets it at the next step.
    SceneObject& twin = Clone(jaw);
    EXPECT_EQ(twin.GetComponent<CircleCollider2D>()->ExcludedLayers(), Layers::Bit(kEnemyCar));
    Destroy(twin);
    mouth.SetExcludedLayers(0);
    Steps(1);
    ASSERT_EQ(seen.Count("TriggerEnter"), 2);
    const auto last = std::find_if(seen.log.rbegin(), seen.log.rend(),
                                   [](const Listener::Entry& e) { return e.what == "TriggerEnter"; });
    EXPECT_EQ(last->other, "other enemy");
}

}  // namespace
}  // namespace engine::test
