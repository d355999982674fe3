// Joints: rebuilt when anchors or bodies change, springs that follow the masses, rigid rods, hinge
// motors and limits, sliders, and the hub that must not lock the car's tilt.

#include <cmath>

#include "PhysicsTest.hpp"

namespace engine::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    /// Counts the turns of the vertical velocity over `steps` steps: half periods of a swing.
    int HalfSwings(const Rigidbody2D& rb, int steps) {
        int turns = 0;
        int sign = 0;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            const float v = rb.Velocity().y;
            const int s = v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
            if (s != 0 && sign != 0 && s != sign) ++turns;
            if (s != 0) sign = s;
        }
        return turns;
    }
};

TEST_F(JointTest, SpringsNewAnchorTakesEffectAtTheNextStep) {
    Rigidbody2D& weight = Body({0.0f, -2.0f}, "weight");
    auto& spring = weight.Owner().AddComponent<SpringJoint2D>();
    spring.SetConnectedAnchor({0.0f, 0.0f});  // a world point: no connected body
    spring.SetFrequency(0.0f);                // a rigid rod
    spring.SetDistance(2.0f);
    Steps(30);
    EXPECT_NEAR(weight.Position().y, -2.0f, 0.02f);

    spring.SetAnchor({0.0f, 1.0f});  // hold the weight one unit above its centre
    EXPECT_NEAR(weight.Position().y, -2.0f, 0.02f);
    Steps(1);
    EXPECT_LT(weight.Position().y, -2.1f);
    Steps(60);
    EXPECT_NEAR(weight.Position().y, -3.0f, 0.03f);
    EXPECT_NEAR(spring.WorldAnchor().y, -2.0f, 0.03f);
}

TEST_F(JointTest, SpringStiffnessFollowsTheMasses) {
    world_.SetGravity({});
    Rigidbody2D& weight = Body({0.0f, -2.0f}, "weight");
    weight.SetMass(1.0f);
    auto& spring = weight.Owner().AddComponent<SpringJoint2D>();
    spring.SetConnectedAnchor({0.0f, 0.0f});
    spring.SetDistance(1.5f);
    spring.SetFrequency(2.0f);  // a swing of 0.5 s: 8 half swings in 2 s
    EXPECT_NEAR(HalfSwings(weight, 100), 8, 1);
    weight.SetMass(4.0f);  // the same frequency, so a stiffer spring
    EXPECT_NEAR(HalfSwings(weight, 100), 8, 1);
}

TEST_F(JointTest, ASpringBetweenTwoKinematicBodiesLeavesThemWhereTheyAre) {
    Rigidbody2D& a = Body({0.0f, 0.0f}, "a");
    Rigidbody2D& b = Body({0.0f, -1.0f}, "b");
    auto& spring = b.Owner().AddComponent<SpringJoint2D>();
    spring.SetConnectedBody(&a);
    spring.SetFrequency(20.0f);
    Steps(2);
    a.SetKinematic(true);
    b.SetKinematic(true);
    const Vec2 atA = a.Position();
    const Vec2 atB = b.Position();
    Steps(3);
    EXPECT_EQ(a.Position(), atA);
    EXPECT_EQ(b.Position(), atB);
}

TEST_F(JointTest, HingeMotorTurnsAndLimitsStop) {
    world_.SetGravity({});
    Rigidbody2D& arm = Body({0.0f, 0.0f}, "arm");
    auto& hinge = arm.Owner().AddComponent<HingeJoint2D>();
    hinge.SetMotor({90.0f, 1000.0f});
    hinge.SetUseMotor(true);
    Steps(50);
    EXPECT_NEAR(hinge.JointAngle(), 90.0f, 2.0f);
    EXPECT_NEAR(arm.Position().x, 0.0f, 1e-3f);  // pinned at its centre
    hinge.SetLimits({0.0f, 120.0f});
    hinge.SetUseLimits(true);
    Steps(50);
    EXPECT_NEAR(hinge.JointAngle(), 120.0f, 2.0f);
}

TEST_F(JointTest, SliderKeepsToItsLineWithinLimits) {
    Rigidbody2D& carriage = Body({0.0f, 0.0f}, "carriage");
    auto& slider = carriage.Owner().AddComponent<SliderJoint2D>();
    slider.SetAngle(-90.0f);  // the line points down
    slider.SetLimits({-1.0f, 0.5f});
    slider.SetUseLimits(true);
    carriage.SetVelocity({3.0f, 0.0f});
    Steps(60);
    EXPECT_NEAR(carriage.Position().x, 0.0f, 1e-3f);   // off the line it cannot go
    EXPECT_NEAR(carriage.Position().y, -0.5f, 0.02f);  // gravity pulls it down the line to the limit
    EXPECT_NEAR(slider.JointTranslation(), 0.5f, 0.02f);
    EXPECT_NEAR(carriage.Rotation(), 0.0f, 0.1f);
}

TEST_F(JointTest, ConnectedBodyCanChangeAtRunTime) {
    world_.SetGravity({});
    Rigidbody2D& a = Body({0.0f, 0.0f}, "a");
    Rigidbody2D& b = Body({5.0f, 0.0f}, "b");
    Rigidbody2D& c = Body({0.0f, 5.0f}, "c");
    auto& rod = a.Owner().AddComponent<SpringJoint2D>();
    rod.SetFrequency(0.0f);
    rod.SetConnectedBody(&b);
    EXPECT_EQ(rod.ConnectedAnchor(), (Vec2{-5.0f, 0.0f}));  // placed where the anchor is
    rod.SetConnectedAnchor({0.0f, 0.0f});                   // centre to centre instead
    Steps(1);
    EXPECT_TRUE(rod.IsBuilt());
    EXPECT_NEAR(rod.Distance(), 5.0f, 1e-3f);
    b.SetVelocity({2.0f, 0.0f});
    Steps(25);
    EXPECT_GT(a.Position().x, 0.2f);  // pulled along

    rod.SetConnectedBody(&c);
    c.SetVelocity({0.0f, 2.0f});
    b.SetVelocity({5.0f, 0.0f});
    Steps(25);
    EXPECT_GT(a.Position().y, 0.2f);
    EXPECT_NEAR((a.Position() - c.Position()).Length(), rod.Distance(), 0.05f);
    EXPECT_GT((a.Position() - b.Position()).Length(), 5.5f);  // b is free now

    Destroy(c.Owner());
    Steps(2);
    EXPECT_FALSE(rod.IsBuilt());  // its body is gone: no joint until another is set
}

TEST_F(JointTest, HubWithoutColliderStillLetsTheBodyTilt) {
    world_.SetGravity({});
    Rigidbody2D& car = Body({0.0f, 0.0f}, "car");
    car.SetMass(10.0f);
    SceneObject& hub = eng_.CreateObject("Hub", &car.GetTransform());
    hub.GetTransform().SetLocalPosition({1.0f, -0.5f});
    auto& hubBody = hub.AddComponent<Rigidbody2D>();
    hubBody.SetMass(1.0f);
    EXPECT_GT(hubBody.Inertia(), 0.0f);
    auto& slider = hub.AddComponent<SliderJoint2D>();
    slider.SetConnectedBody(&car);
    slider.SetAngle(-90.0f);
    slider.SetLimits({-0.3f, 0.0f});
    slider.SetUseLimits(true);
    Steps(1);
    car.SetAngularVelocity(90.0f);
    Steps(25);
    // Without inertia of its own the hub could not turn, and the slider would hold the car level.
    EXPECT_GT(car.Rotation(), 10.0f);
    EXPECT_LT(car.Rotation(), 60.0f);
    EXPECT_NEAR(hubBody.Rotation(), car.Rotation(), 0.5f);  // the slider keeps the hub's angle
}

TEST_F(JointTest, DisabledJointLetsGoAndRebuildsWhenEnabled) {
    Rigidbody2D& weight = Body({0.0f, -2.0f}, "weight");
    auto& rod = weight.Owner().AddComponent<SpringJoint2D>();
    rod.SetConnectedAnchor({0.0f, 0.0f});
    rod.SetFrequency(0.0f);
    Steps(10);
    rod.SetEnabled(false);
    EXPECT_FALSE(rod.IsBuilt());
    Steps(20);
    EXPECT_LT(weight.Position().y, -2.3f);
    rod.SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(rod.IsBuilt());
}

TEST_F(JointTest, JointWithoutBodyWarnsOnce) {
    SceneObject& o = eng_.CreateObject("loose");
    Debug::SetEcho(false);
    const int warnings = Debug::Count(LogType::Warning);
    auto& hinge = o.AddComponent<HingeJoint2D>();
    Steps(3);
    EXPECT_EQ(Debug::Count(LogType::Warning), warnings + 1);
    Debug::SetEcho(true);
    EXPECT_FALSE(hinge.IsBuilt());
}

}  // namespace
}  // namespace engine::test
