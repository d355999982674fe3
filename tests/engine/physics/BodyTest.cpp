// Bodies: mass kept across changes, kinematic switches, forces, angles, transforms and activation.

#include <cmath>
#include <functional>

#include "PhysicsTest.hpp"

namespace engine::test {
namespace {

// One way of disturbing a body after its mass was set. The name becomes part of the test's name,
// so it must be unique and hold letters, digits or underscores.
struct MassCase {
    const char* name;
    std::function<void(Rigidbody2D&)> change;
};

// Joins the physics fixture, which owns the world, with GoogleTest's parameter access, so each
// case gets a fresh fixture.
class ExplicitMassTest : public PhysicsTest, public ::testing::WithParamInterface<MassCase> {};

// The impulse shows the mass Box2D actually uses: Box2D resets it on each of these changes.
TEST_P(ExplicitMassTest, SurvivesTheChange) {
    world_.SetGravity({});
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    rb.SetMass(5.0f);
    GetParam().change(rb);
    EXPECT_FLOAT_EQ(rb.Mass(), 5.0f);
    // An impulse changes velocity by impulse / mass without waiting for a step: 5 / 5 = 1. Had the
    // body fallen back to a mass of 1, the result would be 5.
    rb.AddForce({5.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.Velocity().x, 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ExplicitMassTest,
    ::testing::Values(
        MassCase{"SetTypeKinematicAndBack",
                 [](Rigidbody2D& rb) {
                     rb.SetKinematic(true);
                     rb.SetKinematic(false);
                 }},
        MassCase{"SetTypeStaticAndBack",
                 [](Rigidbody2D& rb) {
                     rb.SetBodyType(BodyType2D::Static);
                     rb.SetBodyType(BodyType2D::Dynamic);
                 }},
        MassCase{"FreezeRotation", [](Rigidbody2D& rb) { rb.SetFreezeRotation(true); }},
        MassCase{"FreezeAndFreeRotation",
                 [](Rigidbody2D& rb) {
                     rb.SetFreezeRotation(true);
                     rb.SetFreezeRotation(false);
                 }},
        MassCase{"ColliderAdded",
                 [](Rigidbody2D& rb) { rb.Owner().AddComponent<CircleCollider2D>().SetRadius(2.0f); }},
        MassCase{"ColliderHidden",
                 [](Rigidbody2D& rb) { rb.Owner().GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        MassCase{"ColliderResized",
                 [](Rigidbody2D& rb) {
                     // At the default density a 3 by 3 box would weigh 9, and the impulse would
                     // give about 0.56 instead of 1.
                     rb.Owner().GetComponent<BoxCollider2D>()->SetSize({3, 3});
                 }},
        MassCase{"ObjectHiddenAndShown",
                 [](Rigidbody2D& rb) {
                     rb.Owner().SetActive(false);
                     rb.Owner().SetActive(true);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MassWithoutExplicitValueComesFromColliders) {
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    // The area is 2 * 3 = 6, and the expected mass of 6 means a density of 1.
    rb.Owner().GetComponent<BoxCollider2D>()->SetSize({2.0f, 3.0f});
    EXPECT_NEAR(rb.Mass(), 6.0f, 1e-4f);
    rb.SetMass(2.0f);
    EXPECT_NEAR(rb.Inertia(), 2.0f * (4.0f + 9.0f) / 12.0f, 1e-4f);  // the box's, scaled to the mass
    // Zero is no mass of its own: it drops the explicit value and goes back to the one from the
    // colliders.
    rb.SetMass(0.0f);
    EXPECT_NEAR(rb.Mass(), 6.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicSwitchStopsTheBody) {
    Rigidbody2D& rb = Body({0.0f, 5.0f});
    rb.SetVelocity({3.0f, 1.0f});
    rb.SetAngularVelocity(90.0f);
    rb.SetKinematic(true);
    // Read before any step, so the switch itself must clear both velocities.
    EXPECT_EQ(rb.Velocity(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(rb.AngularVelocity(), 0.0f);
    Steps(10);
    EXPECT_EQ(rb.Position(), (Vec2{0.0f, 5.0f}));  // no gravity either
    rb.SetVelocity({2.0f, 0.0f});
    // Fifty steps of 0.02 seconds make one second, so 2 units per second gives 2 units.
    Steps(50);
    EXPECT_NEAR(rb.Position().x, 2.0f, 1e-3f);  // a kinematic body follows the velocity it is given
}

TEST_F(PhysicsTest, DynamicBodyFallsAndWritesItsPoseBack) {
    Rigidbody2D& rb = Body({1.0f, 10.0f});
    rb.GetTransform().SetPosition({1.0f, 10.0f, 3.0f});
    Steps(50);
    const Vec3 p = rb.GetTransform().Position();
    // The formula gives a fall of 4.905 units in one second. Integrating in steps differs a
    // little: with one speed update per step the fall is about 5.0, which the tolerance must
    // cover.
    EXPECT_NEAR(p.y, 10.0f - 0.5f * 9.81f, 0.15f);
    // The simulation is flat, so writing the pose back must leave the depth of the transform as it
    // was.
    EXPECT_EQ(p.z, 3.0f);
    EXPECT_EQ(p.xy(), rb.Position());
}

TEST_F(PhysicsTest, ForceLastsUntilTheNextStepOnly) {
    world_.SetGravity({});
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    rb.SetMass(2.0f);
    rb.AddForce({10.0f, 0.0f});
    rb.AddTorque(0.0f);
    eng_.Frame(0.001);  // a frame without a step keeps the force waiting
    EXPECT_EQ(rb.Velocity().x, 0.0f);
    Steps(1);
    // The acceleration is 10 / 2 = 5, and one step of 0.02 seconds turns it into a speed of 0.1.
    // If the force were kept, the three steps that follow would raise it to 0.4.
    EXPECT_NEAR(rb.Velocity().x, 10.0f / 2.0f * Engine::kFixedStep, 1e-5f);
    Steps(3);
    EXPECT_NEAR(rb.Velocity().x, 10.0f / 2.0f * Engine::kFixedStep, 1e-5f);
}

TEST_F(PhysicsTest, AnglesAreDegreesCounterClockwiseWrappedAndAsQuaternion) {
    world_.SetGravity({});
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    rb.SetAngularVelocity(-90.0f);  // clockwise
    EXPECT_NEAR(rb.AngularVelocity(), -90.0f, 1e-3f);
    Steps(50);
    // One second at -90 degrees per second ends at -90, which is reported wrapped as 270.
    EXPECT_NEAR(rb.Rotation(), 270.0f, 0.1f);
    // The half angle is taken from -90, not 270, giving z = -0.707 and w = 0.707. Half of 270
    // would describe the same rotation with both signs flipped, which the check on w rules out.
    EXPECT_NEAR(rb.RotationQuaternion().z, -std::sin(45.0f * kDeg2Rad), 1e-3f);
    EXPECT_GT(rb.RotationQuaternion().w, 0.0f);
    // The spin is stopped first, or the next step would turn the body past the 60 degrees set on
    // the transform.
    rb.SetAngularVelocity(0.0f);
    rb.GetTransform().SetRotation(60.0f);
    Steps(1);
    EXPECT_NEAR(rb.RotationQuaternion().z, 0.5f, 1e-4f);  // sin(30 degrees)
}

TEST_F(PhysicsTest, MovingAParentTeleportsItsBodiesKeepingRelativePoses) {
    world_.SetGravity({});
    SceneObject& holder = eng_.CreateObject("holder");
    Rigidbody2D& car = Body({2.0f, 0.0f}, "car", &holder.GetTransform());
    Rigidbody2D& wheel = Body<CircleCollider2D>({3.0f, -1.0f}, "wheel", &car.GetTransform());
    car.SetVelocity({1.0f, 0.0f});
    wheel.SetVelocity({1.0f, 0.0f});
    // Lets the bodies drift once, so the car stands at x = 2.02 and the move below has to carry
    // simulated poses, not the starting ones.
    Steps(1);
    const Vec2 offset = wheel.Position() - car.Position();
    holder.GetTransform().SetPositionAndRotation({10.0f, 5.0f}, 90.0f);
    Steps(1);
    // The offset of about (1, -1) turns by 90 degrees into (1, 1). The wheel hangs below the car,
    // which hangs below the holder, so applying the move twice to the wheel would show here.
    const Vec2 turned = Rotate(offset, 90.0f);
    EXPECT_NEAR(wheel.Position().x - car.Position().x, turned.x, 1e-3f);
    EXPECT_NEAR(wheel.Position().y - car.Position().y, turned.y, 1e-3f);
    EXPECT_NEAR(car.Position().y, 5.0f + 2.02f, 1e-2f);  // carried with the holder, still moving on
    EXPECT_NEAR(car.Velocity().x, 1.0f, 1e-5f);          // a teleport keeps the velocity
}

TEST_F(PhysicsTest, BodyStopsWithItsObjectAndTakesItsPoseWhenShownAgain) {
    Ground(0.0f);
    Rigidbody2D& rb = Body({0.0f, 10.0f});
    rb.Owner().SetActive(false);
    Steps(20);
    EXPECT_EQ(rb.Position(), (Vec2{0.0f, 10.0f}));
    // The ray runs from y = 20 to y = 5: far enough to meet the body at 10, too short to reach the
    // ground, which would otherwise count as a hit.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 20.0f}, {0.0f, -1.0f}, 15.0f));
    rb.GetTransform().SetPosition({5.0f, 3.0f});
    rb.Owner().SetActive(true);
    // No step lies between showing the object and these checks, so the pose and the shape must be
    // in place at once.
    EXPECT_EQ(rb.Position(), (Vec2{5.0f, 3.0f}));
    const RaycastHit2D hit = Physics2D::Raycast({5.0f, 20.0f}, {0.0f, -1.0f});
    EXPECT_EQ(hit.Collider(), rb.Owner().GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsTest, FrozenRotationStopsTurning) {
    world_.SetGravity({});
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    rb.SetAngularVelocity(180.0f);
    rb.SetFreezeRotation(true);
    // Torque given while frozen must have no effect, whereas the same torque after the release has
    // to turn the body.
    rb.AddTorque(100.0f);
    Steps(10);
    EXPECT_EQ(rb.AngularVelocity(), 0.0f);
    EXPECT_NEAR(rb.Rotation(), 0.0f, 1e-4f);
    rb.SetFreezeRotation(false);
    rb.AddTorque(100.0f);
    Steps(1);
    EXPECT_GT(rb.AngularVelocity(), 0.0f);
}

TEST_F(PhysicsTest, NoStepsWhileTimeIsStopped) {
    Rigidbody2D& rb = Body({0.0f, 10.0f});
    Time::SetTimeScale(0.0f);
    const std::int64_t steps = world_.StepCount();
    // Half a second of frames, which at normal speed would hold about 25 steps.
    for (int i = 0; i < 30; ++i) eng_.Frame(1.0 / 60.0);
    EXPECT_EQ(world_.StepCount(), steps);
    EXPECT_EQ(rb.Position().y, 10.0f);
    // The scale is set through a static call, so it is put back for whatever runs next. The checks
    // above are EXPECTs, which do not return early and skip this.
    Time::SetTimeScale(1.0f);
}

TEST_F(PhysicsTest, GravityScaleZeroFloats) {
    Rigidbody2D& rb = Body({0.0f, 10.0f});
    rb.SetGravityScale(0.0f);
    Steps(25);
    // With gravity acting, half a second would drop the body by about 1.2 units.
    EXPECT_EQ(rb.Position().y, 10.0f);
}

TEST_F(PhysicsTest, ClonedBodyMovesOnItsOwn) {
    world_.SetGravity({});
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    rb.SetMass(3.0f);
    SceneObject& copy = Clone(rb.Owner());
    // The copy starts on top of the original; moving it away before any step keeps the two from
    // pushing each other apart.
    copy.GetTransform().SetPosition({0.0f, 5.0f});
    auto* other = copy.GetComponent<Rigidbody2D>();
    ASSERT_NE(other, nullptr);
    other->SetVelocity({1.0f, 0.0f});
    Steps(50);
    EXPECT_NEAR(other->Position().x, 1.0f, 1e-3f);
    EXPECT_EQ(rb.Position().x, 0.0f);
    // The mass set by hand is copied too, not worked out again from the collider.
    EXPECT_FLOAT_EQ(other->Mass(), 3.0f);
}

}  // namespace
}  // namespace engine::test
