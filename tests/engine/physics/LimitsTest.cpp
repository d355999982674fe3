// Values no body, joint or collider can step are clamped or refused at the facade, with a log
// line: a table of bad masses, poses, forces, springs and materials applied to a small scene (a
// box on the ground, a wheel on a spring and a hinge, a crate on a motor), which then steps on
// with every pose finite.

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "PhysicsTest.hpp"
#include "engine/physics/PhysicsLimits.hpp"

namespace engine::test {
namespace {

// Runs one test body over a table of bad values. For each row the fixture builds a fresh rig and
// steps it until the joints are live, then the row's function makes its bad calls. The test steps
// on for 100 more steps while a log handler collects what is reported. It passes only if the three
// bodies end finite and in range and a log line names the physics limits, so a value that is
// dropped silently fails too.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// The scene each case changes: a box resting on the ground, a wheel hung under it on a spring
/// with a hinge, and a crate turned by a motor.
struct Rig {
    // The pointers own nothing: the engine's scene holds the objects and components, and Build
    // fills in all six before a row sees them.
    Rigidbody2D* box = nullptr;
    Rigidbody2D* wheel = nullptr;
    Rigidbody2D* crate = nullptr;
    SpringJoint2D* spring = nullptr;
    HingeJoint2D* hinge = nullptr;
    CircleCollider2D* tyre = nullptr;
};

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; apply runs once, on a rig that has already stepped.
struct BadValue {
    const char* name;
    std::function<void(Rig&)> apply;
};

class PhysicsLimitsTest : public PhysicsTest, public ::testing::WithParamInterface<BadValue> {
protected:
    // Lays out the bodies so that they start clear of each other. The box spans y 1.5 to 2.5 and
    // the wheel 0.6 to 1.4, a gap of 0.1. The crate's corners reach about 0.71 from its centre at
    // y = 1, so it can turn without striking the ground.
    Rig Build() {
        Ground(0.0f);
        Rig r;
        r.box = &Body({0.0f, 2.0f}, "box");
        r.box->Owner().GetComponent<BoxCollider2D>()->SetSize({2.0f, 1.0f});
        r.wheel = &Body<CircleCollider2D>({0.0f, 1.0f}, "wheel");
        r.tyre = r.wheel->Owner().GetComponent<CircleCollider2D>();
        r.tyre->SetRadius(0.4f);
        r.spring = &r.wheel->Owner().AddComponent<SpringJoint2D>();
        r.spring->SetConnectedBody(r.box);
        r.spring->SetFrequency(5.0f);
        r.spring->SetDampingRatio(0.5f);
        r.crate = &Body({4.0f, 1.0f}, "crate");
        // With no connected body the hinge pins the crate to a point of the world.
        r.hinge = &r.crate->Owner().AddComponent<HingeJoint2D>();
        r.hinge->SetUseMotor(true);
        r.hinge->SetMotor({90.0f, 100.0f});
        // Joints are built during a step, so these steps make sure the bad value meets a running
        // body or joint and not one still waiting to be built.
        Steps(5);
        return r;
    }
    // Finite alone is not enough: -3e38 passes isfinite, so the position must also lie within the
    // coordinate limit. Velocities are checked for being finite only.
    static bool Finite(const Rigidbody2D& b) {
        const Vec2 p = b.Position();
        const Vec2 v = b.Velocity();
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(b.Rotation()) &&
               std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(b.AngularVelocity()) &&
               std::fabs(p.x) <= physics_limits::kMaxCoordinate &&
               std::fabs(p.y) <= physics_limits::kMaxCoordinate;
    }
};

TEST_P(PhysicsLimitsTest, TheSceneStepsOnWithFinitePosesAndALogLine) {
    Rig rig = Build();
    std::string warnings;
    // Added after Build, so lines logged while the rig is set up cannot satisfy the last check.
    // The handler holds a reference to the local string and must be removed before the test
    // returns.
    const HandlerId id = Debug::OnLog().Add([&warnings](const std::string& line, LogType type) {
        if (type != LogType::Info) warnings += line + "\n";
    });
    Debug::SetEcho(false);
    GetParam().apply(rig);
    Steps(100);
    Debug::SetEcho(true);
    Debug::OnLog().Remove(id);
    for (const Rigidbody2D* b : {rig.box, rig.wheel, rig.crate}) {
        EXPECT_TRUE(Finite(*b)) << b->Owner().Name() << " at " << b->Position().x << ", " << b->Position().y;
        // The bounds are inclusive because a clamped mass may sit exactly on one. A NaN mass fails
        // both comparisons.
        EXPECT_GE(b->Mass(), physics_limits::kMinMass);
        EXPECT_LE(b->Mass(), physics_limits::kMaxMass);
        EXPECT_TRUE(std::isfinite(b->Inertia()) && b->Inertia() > 0.0f);
    }
    // The check looks for this wording, so a change to the text of the log line must be made here
    // as well.
    EXPECT_NE(warnings.find("outside what the physics can step"), std::string::npos) << warnings;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsLimitsTest,
    ::testing::
        Values(
            BadValue{"MassOfTheLargestFloat", [](Rig& r) { r.box->SetMass(3.4e38f); }},
            BadValue{"InfiniteMass", [](Rig& r) { r.box->SetMass(kInf); }},
            BadValue{"DenormalMass", [](Rig& r) { r.wheel->SetMass(1e-45f); }},
            BadValue{"NaNMass", [](Rig& r) { r.crate->SetMass(kNaN); }},
            BadValue{"InfiniteInertia", [](Rig& r) { r.wheel->SetInertia(kInf); }},
            BadValue{"HugeInertia", [](Rig& r) { r.box->SetInertia(3.4e38f); }},
            BadValue{"NaNPosition",
                     [](Rig& r) {
                         r.box->GetTransform().SetPosition({kNaN, 2.0f});
                     }},
            BadValue{"FarPosition",
                     [](Rig& r) {
                         r.box->GetTransform().SetPosition({1e30f, 2.0f});
                     }},
            BadValue{"FarDownPosition",
                     [](Rig& r) {
                         r.crate->GetTransform().SetPosition({4.0f, -3e38f});
                     }},
            BadValue{"InfiniteRotation",
                     [](Rig& r) {
                         r.box->GetTransform().SetPositionAndRotation({0.0f, 2.0f}, kInf);
                     }},
            BadValue{"NaNRotation",
                     [](Rig& r) {
                         r.crate->GetTransform().SetPositionAndRotation({4.0f, 1.0f}, kNaN);
                     }},
            BadValue{"NaNVelocity",
                     [](Rig& r) {
                         r.box->SetVelocity({kNaN, 0.0f});
                     }},
            BadValue{"InfiniteAngularVelocity", [](Rig& r) { r.wheel->SetAngularVelocity(kInf); }},
            BadValue{"HugeTorque", [](Rig& r) { r.wheel->AddTorque(-kInf); }},
            BadValue{"NaNForce",
                     [](Rig& r) {
                         r.box->AddForce({kNaN, kNaN});
                     }},
            BadValue{"HugeImpulse",
                     [](Rig& r) {
                         // Each component is finite, but the squared length overflows a float to
                         // infinity.
                         r.box->AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
                     }},
            BadValue{"InfiniteGravityScale", [](Rig& r) { r.box->SetGravityScale(kInf); }},
            BadValue{"SpringFrequencyOfAHugeNumber", [](Rig& r) { r.spring->SetFrequency(1e38f); }},
            BadValue{"SpringDampingNaN", [](Rig& r) { r.spring->SetDampingRatio(kNaN); }},
            BadValue{"SpringDampingHuge",
                     [](Rig& r) {
                         // Two calls in one row: an extreme damping ratio, then a torque that sets
                         // the wheel spinning against it. A log line from either is enough to
                         // pass.
                         r.spring->SetDampingRatio(100000.0f);
                         r.wheel->AddTorque(1e38f);
                     }},
            BadValue{"SpringDistanceInfinite", [](Rig& r) { r.spring->SetDistance(kInf); }},
            BadValue{"MotorOfInfiniteTorque",
                     [](Rig& r) {
                         r.hinge->SetMotor({kNaN, kInf});
                     }},
            BadValue{"HingeLimitsNaN",
                     [](Rig& r) {
                         // Limits are switched on first, so the bad range belongs to limits in
                         // use.
                         r.hinge->SetUseLimits(true);
                         r.hinge->SetLimits({kNaN, 1e38f});
                     }},
            BadValue{"AnchorFarAway",
                     [](Rig& r) {
                         // One coordinate is finite but far off and the other is NaN, so both
                         // kinds of bad number arrive in a single call.
                         r.hinge->SetAnchor({1e30f, kNaN});
                     }},
            BadValue{"InfiniteFriction", [](Rig& r) { r.tyre->SetMaterial({"tyre", kInf, 0.5f}); }},
            BadValue{
                "NaNBounciness",
                [](Rig& r) {
                    r.tyre->SetMaterial({"tyre", 1.0f, kNaN});
                }},
            BadValue{"HugeRadius", [](Rig& r) { r.tyre->SetRadius(1e30f); }},
            BadValue{"InfiniteDensity",
                     [](Rig& r) { r.crate->Owner().GetComponent<BoxCollider2D>()->SetDensity(kInf); }},
            BadValue{"BoxOfNaNSize",
                     [](Rig& r) { r.crate->Owner().GetComponent<BoxCollider2D>()->SetSize({kNaN, 1e30f}); }}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
