// The rules of the physics pass that cars and pools rely on: the frame time inside the pass, forces
// during a pause, exit notices for destroyed partners, contacts kept across rebuilt fixtures,
// queries that see this frame's moves, interpolated bodies, bodies taken from a pool, the layer
// table and what queries skip by default.

#include <array>
#include <cmath>

#include "PhysicsTest.hpp"
#include "engine/Routine.hpp"

namespace engine::test {
namespace {

/// Notes the frame time seen in each part of the physics pass.
class StepTimes : public Component {
public:
    void FixedUpdate() override { fixed.push_back(Time::DeltaTime()); }
    void OnTriggerStay2D(Collider2D&) override { notice.push_back(Time::DeltaTime()); }
    void Update() override { frame.push_back(Time::DeltaTime()); }

    Routine AfterEachStep() {
        for (;;) {
            co_await WaitFixedStep{};
            routine.push_back(Time::DeltaTime());
        }
    }

    std::vector<float> fixed, notice, routine, frame;
};

TEST_F(PhysicsTest, EveryPartOfThePhysicsPassSeesTheFixedStepAsFrameTime) {
    world_.SetGravity({});
    BoxCollider2D& zone = Ground(0.0f);
    zone.SetTrigger(true);
    auto& times = zone.Owner().AddComponent<StepTimes>();
    Body({0.0f, -0.5f}, "resting");
    times.StartCoroutine(times.AfterEachStep());
    Steps(10);

    ASSERT_GE(times.routine.size(), 9u);
    ASSERT_GE(times.notice.size(), 9u);
    for (const auto& seen : {times.fixed, times.notice, times.routine}) {
        for (const float dt : seen) EXPECT_FLOAT_EQ(dt, Engine::kFixedStep);
    }
    for (const float dt : times.frame) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
}

TEST_F(PhysicsTest, ForcesAddedDuringAPauseAreDroppedAndFramesBetweenStepsStillCarry) {
    world_.SetGravity({});
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    rb.SetMass(1.0f);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) {  // two seconds of pause, pushed every frame
        rb.AddForce({10.0f, 0.0f});
        rb.AddTorque(5.0f);
        eng_.Frame(1.0 / 60.0);
    }
    Time::SetTimeScale(1.0f);
    Steps(1);
    EXPECT_EQ(rb.Velocity().x, 0.0f);
    EXPECT_EQ(rb.AngularVelocity(), 0.0f);

    // At a normal time scale a frame without a step keeps its force for the next step.
    rb.AddForce({10.0f, 0.0f});
    eng_.Frame(0.001);
    Steps(1);
    EXPECT_NEAR(rb.Velocity().x, 10.0f * Engine::kFixedStep, 1e-5f);
}

TEST_F(PhysicsTest, PartnersDestroyedWhileTouchingSendTheirExitInTheNextStep) {
    world_.SetGravity({});
    BoxCollider2D& zone = Ground(0.0f);
    zone.SetTrigger(true);
    auto& seen = zone.Owner().AddComponent<Listener>();
    int inside = 0;  // what a magnet or a bite sensor counts
    seen.onNotice = [&](const std::string& what, Collider2D& other) {
        if (what == "TriggerEnter") ++inside;
        if (what == "TriggerExit") {
            --inside;
            EXPECT_TRUE(other.IsDestroying());  // still readable while its exit goes out
            EXPECT_FALSE(Ref<Collider2D>(other));
        }
    };
    Rigidbody2D& whole = Body({-1.0f, -0.5f}, "whole");
    Rigidbody2D& part = Body({1.0f, -0.5f}, "part");
    Steps(2);
    ASSERT_EQ(inside, 2);

    const Ref<SceneObject> wholeRef = whole.Owner();
    Destroy(whole.Owner());                                // the whole object
    Destroy(*part.Owner().GetComponent<BoxCollider2D>());  // only its collider
    while (wholeRef) Frames(1);                            // gone at the end of a frame
    const std::int64_t goneAt = Time::FixedStepCount();
    const int stays = seen.Count("TriggerStay");
    Steps(2);
    EXPECT_EQ(inside, 0);
    ASSERT_EQ(seen.Count("TriggerExit"), 2);
    EXPECT_EQ(seen.First("TriggerExit")->step, goneAt);  // in the first step after (counted once it ends)
    EXPECT_EQ(seen.Count("TriggerStay"), stays);         // no stays after the destroy
}

TEST_F(PhysicsTest, AChildColliderRebuiltInPlaceKeepsItsContact) {
    world_.SetGravity({});
    BoxCollider2D& zone = Ground(0.0f);
    zone.SetTrigger(true);
    zone.SetSize({10.0f, 4.0f});
    auto& seen = zone.Owner().AddComponent<Listener>();
    Rigidbody2D& car = Body({0.0f, -0.5f}, "car");
    SceneObject& gadget = eng_.CreateObject("gadget", &car.GetTransform());
    gadget.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    Steps(2);
    ASSERT_EQ(seen.Count("TriggerEnter"), 2);  // the body's box and the gadget

    for (int i = 1; i <= 30; ++i) {  // scaled and moved every step, always inside the zone
        gadget.GetTransform().SetLocalScale({1.0f + 0.05f * static_cast<float>(i), 1.0f, 1.0f});
        gadget.GetTransform().SetLocalPosition({0.02f * static_cast<float>(i), 0.0f});
        Steps(1);
    }
    EXPECT_EQ(seen.Count("TriggerExit"), 0);
    gadget.GetComponent<CircleCollider2D>()->SetRadius(0.4f);  // re-shaped between steps
    Steps(1);
    EXPECT_EQ(seen.Count("TriggerEnter"), 2);
    EXPECT_EQ(seen.Count("TriggerExit"), 0);

    // Rebuilt to where it no longer touches: its exit comes after that step.
    gadget.GetTransform().SetLocalPosition({20.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(seen.Count("TriggerExit"), 1);
    EXPECT_EQ(seen.First("TriggerExit")->other, "gadget");
}

TEST_F(PhysicsTest, QueriesSeeTransformsMovedThisFrame) {
    Steps(1);
    SceneObject& crate = eng_.CreateObject("crate");
    crate.AddComponent<BoxCollider2D>();
    Rigidbody2D& car = Body({0.0f, 30.0f}, "car");
    car.SetKinematic(true);
    Steps(1);
    // Moved by game code, probed at once: the crate itself, and ground whose parent moved.
    crate.GetTransform().SetPosition({10.0f, 0.0f});
    car.GetTransform().SetPosition({20.0f, 0.0f});
    SceneObject& hill = eng_.CreateObject("hill");
    SceneObject& edge = eng_.CreateObject("edge", &hill.GetTransform());
    edge.AddComponent<EdgeCollider2D>().SetPoints({{-1.0f, 0.0f}, {1.0f, 0.0f}});
    Steps(1);
    hill.GetTransform().SetPosition({30.0f, 0.0f});

    EXPECT_EQ(Physics2D::Raycast({10.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).Object(), &crate);
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f));
    EXPECT_EQ(Physics2D::Raycast({20.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).Object(), &car.Owner());
    EXPECT_EQ(Physics2D::Raycast({30.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).Object(), &edge);
    EXPECT_NE(Physics2D::OverlapCircle({10.0f, 0.0f}, 0.1f), nullptr);
}

TEST_F(PhysicsTest, AnInterpolatedBodyAdvancesOnEveryFrame) {
    world_.SetGravity({});
    Rigidbody2D& smooth = Body({0.0f, 0.0f}, "smooth");
    smooth.SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    Rigidbody2D& plain = Body({0.0f, 5.0f}, "plain");
    SceneObject& label = eng_.CreateObject("label", &smooth.GetTransform());  // drawn with the car
    label.GetTransform().SetLocalPosition({0.0f, 1.0f});
    for (Rigidbody2D* rb : {&smooth, &plain}) rb->SetVelocity({6.0f, 0.0f});
    Frames(3);

    int plainStill = 0;
    float lastSmooth = smooth.GetTransform().Position().x;
    float lastPlain = plain.GetTransform().Position().x;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float x = smooth.GetTransform().Position().x;
        EXPECT_GT(x, lastSmooth + 0.05f) << "frame " << i;  // 0.1 units a frame at 6 units/s
        EXPECT_LT(x, lastSmooth + 0.15f) << "frame " << i;
        EXPECT_LE(x, smooth.Position().x + 1e-4f);  // drawn behind the physics pose, never ahead
        EXPECT_NEAR(label.GetTransform().Position().x, x, 1e-4f);
        lastSmooth = x;
        plainStill += plain.GetTransform().Position().x == lastPlain ? 1 : 0;
        lastPlain = plain.GetTransform().Position().x;
    }
    EXPECT_EQ(plainStill, 10);  // every sixth frame has no step
    // The drawn pose never pushed the body: both moved the same distance.
    EXPECT_NEAR(smooth.Position().x, plain.Position().x, 1e-4f);

    // Placed by game code, it is drawn where it was put, not slid there.
    smooth.GetTransform().SetPosition({100.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(smooth.GetTransform().Position().x, smooth.Position().x, 0.11f);
    EXPECT_GT(smooth.Position().x, 99.9f);
}

TEST_F(PhysicsTest, ABodyShownAgainStartsAtRest) {
    Rigidbody2D& rb = Body({0.0f, 10.0f});
    Steps(30);
    ASSERT_LT(rb.Velocity().y, -5.0f);
    rb.AddForce({0.0f, -500.0f});
    rb.Owner().SetActive(false);  // back into the pool
    rb.Owner().SetActive(true);   // taken out again
    EXPECT_EQ(rb.Velocity(), (Vec2{}));
    world_.SetGravity({});
    Steps(1);
    EXPECT_EQ(rb.Velocity(), (Vec2{}));  // the old pending force went too
}

TEST_F(PhysicsTest, SleepAndBulletSettingsReachTheBody) {
    Ground(0.0f);
    Rigidbody2D& sleeper = Body({0.0f, 0.5f}, "sleeper");
    Rigidbody2D& awake = Body({5.0f, 0.5f}, "awake");
    awake.SetSleepingAllowed(false);
    awake.SetBullet(true);
    Steps(150);
    EXPECT_FALSE(sleeper.IsAwake());
    EXPECT_TRUE(awake.IsAwake());
    EXPECT_TRUE(awake.IsBullet());
    sleeper.WakeUp();
    EXPECT_TRUE(sleeper.IsAwake());
}

TEST_F(PhysicsTest, TheGameLayerTableNamesLayersAndSetsTheMatrixOfTheLiveWorld) {
    Ground(0.0f, kObjects);
    Rigidbody2D& car = Body({0.0f, 0.5f}, "car");
    car.Owner().SetLayer(kCar);
    Steps(20);
    const float rest = car.Position().y;
    EXPECT_NEAR(rest, 0.5f, 0.05f);

    LayerTable table = TestLayers();
    table.SetCollides(kCar, kObjects, false);
    Layers::Define(table);  // a world that exists takes it at once
    Steps(20);
    EXPECT_LT(car.Position().y, rest - 0.5f);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kObjects, kCar));

    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Car"), -1);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kObjects, kCar));
}

TEST_F(PhysicsTest, QueriesSkipTriggersAndIgnoredLayersUnlessAsked) {
    LayerTable table = TestLayers();
    table.ignoreCasts = Layers::Bit(kBoost);
    Layers::Define(table);
    SceneObject& ruby = eng_.CreateObject("ruby");
    ruby.SetLayer(kBoost);
    ruby.GetTransform().SetPosition({0.0f, 2.0f});
    ruby.AddComponent<BoxCollider2D>();
    SceneObject& sensor = eng_.CreateObject("sensor");
    sensor.GetTransform().SetPosition({0.0f, 1.0f});
    sensor.AddComponent<BoxCollider2D>().SetTrigger(true);
    BoxCollider2D& ground = Ground(0.0f, kGround);
    const Vec2 from{0.0f, 10.0f};
    const Vec2 down{0.0f, -1.0f};

    EXPECT_EQ(Physics2D::Raycast(from, down).Collider(), &ground);
    EXPECT_EQ(Physics2D::Raycast(from, down, Physics2D::kInfinity, Layers::Bit(kBoost)).Object(), &ruby);
    EXPECT_EQ(Physics2D::Raycast(from, down, Physics2D::kInfinity, QueryFilter().WithTriggers()).Object(),
              &sensor);
    std::array<Ref<Collider2D>, 4> found;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 1.0f}, 3.0f, found), 1);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 1.0f}, 3.0f, found, QueryFilter(kAllLayers).WithTriggers()),
              3);
}

}  // namespace
}  // namespace engine::test
