// The suspension on real module cars: hub, wheel and body masses, the slider's frame and limits,
// the new wheel material up to the first wheel switched off, the tilt rate right after the
// pre-step hook, the enemy's upright rule the short way, the settings rules, and the tremble.

#include <cmath>

#include "VehiclesFixture.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"

namespace vehicles::test {
namespace {

/// Reads the car body's angular velocity in its own physics-step hook, which runs after the
/// suspension's (it was added later).
class TiltProbe : public engine::Component {
public:
    std::vector<float> rates;
    void FixedUpdate() override { rates.push_back(GetComponent<engine::Rigidbody2D>()->AngularVelocity()); }
};

class SuspensionModuleTest : public VehiclesTest {
protected:
    static CarsValues::StartData Tuning(float bodyMass, float wheelMass, float springMass) {
        CarsValues::StartData t = PlayerTuning();
        t._suspansion.BodyMass = bodyMass;
        t._suspansion.WheelMass = wheelMass;
        t._suspansion.SpringMass = springMass;
        return t;
    }
    /// Where a hub is in the car body's frame, from the physics poses (the body's drawn pose is
    /// interpolated).
    static engine::Vec2 HubInBody(const ModuleCar& car, std::size_t i) {
        const auto* body = car.root->GetComponent<engine::Rigidbody2D>();
        const auto* hub = car.suspension->Hubs[i]->GetComponent<engine::Rigidbody2D>();
        return engine::Rotate(hub->Position() - body->Position(), -body->Rotation());
    }
};

TEST_F(SuspensionModuleTest, MassesAreSharedByTheHubsAndWheels) {
    const CarsValues::StartData t = Tuning(10.0f, 1.0f, 2.0f);
    ModuleCar car = BuildModuleCar({&t, 1}, {0.0f, 3.0f}, ModuleCarRole::Player, ModuleCarShape::Player());
    ASSERT_EQ(car.suspension->Hubs.size(), 2u);
    for (const auto& hub : car.suspension->Hubs) {
        EXPECT_EQ(hub->Name(), "Hub");
        EXPECT_EQ(hub->GetTransform().Parent(), &car.root->GetTransform());
        EXPECT_FLOAT_EQ(hub->GetComponent<engine::Rigidbody2D>()->Mass(), 1.0f);
    }
    for (const auto& w : car.wheels) EXPECT_FLOAT_EQ(w->Mass(), 0.5f);
    EXPECT_FLOAT_EQ(car.root->GetComponent<engine::Rigidbody2D>()->Mass(), 10.0f);
    EXPECT_EQ(car.suspension->MaxFriquency, t._suspansion.Frequency);  // the player's Init copies it
    // A second set-up re-places the hubs instead of building more.
    car.suspension->Init(*car.root->GetComponent<engine::Rigidbody2D>(), car.wheels);
    EXPECT_EQ(car.suspension->Hubs.size(), 2u);
    EXPECT_EQ(car.suspension->Springs.size(), 2u);
}

TEST_F(SuspensionModuleTest, TheSliderRunsDownTheBodyAndLetsTheHubRiseByDistanceOnly) {
    FlatGround();
    ModuleCar car = PlayerCar({0.0f, 6.0f});
    const float travel = PlayerTuning()._suspansion.Distance;
    const ModuleCarShape shape = ModuleCarShape::Player();
    // In the air the springs hold each hub at its rest point: the slider's upper limit 0 keeps it
    // from hanging lower.
    Steps(10);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* slider = car.suspension->Hubs[i]->GetComponent<engine::SliderJoint2D>();
        EXPECT_FLOAT_EQ(slider->Angle(), -90.0f);
        EXPECT_EQ(slider->GetLimits().min, -travel);
        EXPECT_EQ(slider->GetLimits().max, 0.0f);
        EXPECT_LE(slider->JointTranslation(), 0.01f);
        const engine::Vec2 hub = HubInBody(car, i);
        EXPECT_NEAR(hub.y, shape.wheels[i].y, 0.02f);
    }
    // With springs far too soft for its weight the body sinks onto its hubs: each hub rises into
    // the body by the travel and no more, straight up in the body's frame.
    Seconds(1.5);
    car.suspension->MaxFriquency = 0.5f;
    car.suspension->UpdateSettings();
    Seconds(1.5);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* slider = car.suspension->Hubs[i]->GetComponent<engine::SliderJoint2D>();
        EXPECT_NEAR(slider->JointTranslation(), -travel, 0.03f);
        const engine::Vec2 hub = HubInBody(car, i);
        EXPECT_NEAR(hub.y, shape.wheels[i].y + travel, 0.03f);
        EXPECT_NEAR(hub.x, shape.wheels[i].x, 0.03f);
    }
}

TEST_F(SuspensionModuleTest, ANewWheelMaterialStopsAtTheFirstWheelThatIsSwitchedOff) {
    ModuleCarShape shape = ModuleCarShape::Player();
    shape.wheels = {{-1.6f, -0.9f}, {0.0f, -0.9f}, {1.6f, -0.9f}};
    const CarsValues::StartData t = PlayerTuning();
    ModuleCar car = BuildModuleCar({&t, 1}, {0.0f, 3.0f}, ModuleCarRole::Player, shape);
    car.wheels[1]->Owner().SetActive(false);
    car.suspension->SetFrictionCoeficient(0.25f, 0.1f);
    auto friction = [&](int i) {
        return car.wheels[i]->Owner().GetComponent<engine::Collider2D>()->Material().friction;
    };
    EXPECT_FLOAT_EQ(friction(0), 0.25f);
    EXPECT_EQ(car.wheels[0]->Owner().GetComponent<engine::Collider2D>()->Material().name,
              "InstanceWheelMaterilal");
    EXPECT_FLOAT_EQ(friction(1), t._suspansion.WheelsFriction);
    EXPECT_FLOAT_EQ(friction(2), t._suspansion.WheelsFriction);
}

TEST_F(SuspensionModuleTest, HeldTiltSetsTheRateRightAfterThePreStepHookOnTheGroundAndInTheAir) {
    FlatGround();
    ModuleCar car = PlayerCar({0.0f, 5.0f});
    car.suspension->RotationAcceleration = 300.0f;
    auto& probe = car.root->AddComponent<TiltProbe>();
    car.suspension->Rotate(1.0f);
    Seconds(1.5);  // it falls, lands and rolls onto its back while the tilt is held
    ASSERT_GT(probe.rates.size(), 70u);
    for (const float r : probe.rates) EXPECT_NEAR(r, 300.0f, 1e-3f);
    // Released, the body keeps what the world left it.
    car.suspension->Rotate(0.0f);
    probe.rates.clear();
    Steps(3);
    EXPECT_NE(probe.rates.back(), 300.0f);
}

TEST_F(SuspensionModuleTest, AnEnemySteersBackFromALeanBeyondTheLimitTheShortWay) {
    engine::Physics2D::SetGravity({0.0f, 0.0f});
    ModuleCar car = EnemyCar({0.0f, 5.0f});
    struct Case {
        float angle;  // counter-clockwise
        float direction;
    };
    // z of the rotation quaternion: 0.45 is a lean of 53.49 degrees.
    const Case cases[] = {{0.0f, 0.0f},   {53.0f, 0.0f},  {54.0f, -1.0f},  {60.0f, -1.0f},
                          {-53.0f, 0.0f}, {-60.0f, 1.0f}, {160.0f, -1.0f}, {200.0f, 1.0f},
                          {300.0f, 1.0f}, {330.0f, 0.0f}, {-200.0f, -1.0f}};
    engine::Rigidbody2D* body = car.root->GetComponent<engine::Rigidbody2D>();
    auto& probe = car.root->AddComponent<TiltProbe>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        car.suspension->Rotate(0.0f);
        body->SetAngularVelocity(0.0f);
        car.root->GetTransform().SetRotation(c.angle);
        Frames();
        EXPECT_EQ(car.suspension->Direction(), c.direction);
        if (c.direction == 0.0f) continue;
        // The next step turns it that way: upside down past 180 (200) counter-clockwise toward
        // 360, the short way.
        probe.rates.clear();
        Steps(1);
        EXPECT_FLOAT_EQ(probe.rates.back(), c.direction * car.suspension->RotationAcceleration);
    }
}

TEST_F(SuspensionModuleTest, SettingsNeedAnActiveBodyAndFindTheSpringsAgainWhenOneIsGone) {
    ModuleCar car = PlayerCar({0.0f, 3.0f});
    engine::Rigidbody2D* body = car.root->GetComponent<engine::Rigidbody2D>();
    const float mass = body->Mass();
    car.suspension->BodyMass = 99.0f;
    car.root->SetActive(false);
    car.suspension->UpdateSettings();
    car.root->SetActive(true);
    EXPECT_FLOAT_EQ(body->Mass(), mass);

    engine::Destroy(*car.suspension->Springs[0]);
    Frames();
    car.suspension->Damping = 0.9f;
    car.suspension->UpdateSettings();
    ASSERT_EQ(car.suspension->Springs.size(), 1u);
    EXPECT_FLOAT_EQ(car.suspension->Springs[0]->DampingRatio(), 0.9f);
    EXPECT_FLOAT_EQ(car.suspension->Springs[0]->Distance(), 0.005f);
    EXPECT_FLOAT_EQ(body->Mass(), 99.0f);
}

TEST_F(SuspensionModuleTest, TheTrembleMovesTheSpringAnchorsAndItsFlagClearsWhenTheCarIsSwitchedOff) {
    FlatGround();
    ModuleCar car = PlayerCar();
    EXPECT_TRUE(car.suspension->Shaking());
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        for (const auto& s : car.suspension->Springs) {
            EXPECT_GE(s->Anchor().y, -0.016f);
            EXPECT_LE(s->Anchor().y, 0.3f + 0.016f);
            highest = std::max(highest, s->Anchor().y);
        }
    }
    EXPECT_GT(highest, 0.14f);
    car.suspension->BeginShake();  // one runs already: no second loop
    const std::size_t routines = eng_.Routines().RunningCount();
    car.suspension->BeginShake();
    EXPECT_EQ(eng_.Routines().RunningCount(), routines);
    // A car that dies is switched off with its object: the engine stops the loop and the flag
    // goes with it, so the next revive trembles again.
    car.root->SetActive(false);
    EXPECT_FALSE(car.suspension->Shaking());
    car.root->SetActive(true);
    car.suspension->BeginShake();
    EXPECT_TRUE(car.suspension->Shaking());
    // An enemy never trembles.
    ModuleCar enemy = EnemyCar({10.0f, 1.8f});
    EXPECT_FALSE(enemy.suspension->Shaking());
}

}  // namespace
}  // namespace vehicles::test
