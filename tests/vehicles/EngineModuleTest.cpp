// The engine: the per-wheel speed cap in the driving sense, the brake that locks the wheels and
// keeps their masses, and a real module car driving on physics ground up to its top speed.

#include "VehiclesFixture.hpp"
#include "engine/physics/Physics2D.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"

namespace vehicles::test {
namespace {

class EngineModuleTest : public VehiclesTest {};

TEST_F(EngineModuleTest, TorqueGoesOnlyToWheelsBelowTheCapInTheDrivingSense) {
    engine::Physics2D::SetGravity({0.0f, 0.0f});
    engine::SceneObject& car = engine::CreateObject("Car");
    BodyList wheels;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& w = engine::CreateObject("Wheel", &car.GetTransform());
        w.GetTransform().SetLocalPosition({i * 3.0f, 0.0f});
        w.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        wheels.emplace_back(w.AddComponent<engine::Rigidbody2D>());
    }
    auto& eng = car.AddComponent<Car2DEngineModuleBase>();
    eng.MaxSpeed = 500.0f;
    eng.Torque = 0.2f;
    eng.Init(wheels);
    eng.moduleEnabled(true);
    struct Case {
        float direction;
        float spins[3];  // each wheel's angular velocity before the frame
        bool driven[3];  // whether it got torque
    };
    const Case cases[] = {
        // Forward turns the wheels clockwise (negative): a wheel at or past -500 gets nothing.
        // (-500.5 reads back from the physics engine just past -500, through radians and back.)
        {1.0f, {-600.0f, -500.5f, 0.0f}, {false, false, true}},
        {1.0f, {-499.0f, 200.0f, 600.0f}, {true, true, true}},
        // Backward: the cap is at +500.
        {-1.0f, {600.0f, 500.5f, -600.0f}, {false, false, true}},
        {0.0f, {0.0f, 0.0f, 0.0f}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        for (int i = 0; i < 3; ++i) wheels[i]->SetAngularVelocity(c.spins[i]);
        eng.Move(c.direction);
        Steps(1);
        for (int i = 0; i < 3; ++i) {
            const float change = wheels[i]->AngularVelocity() - c.spins[i];
            if (c.driven[i]) {
                // -100 x Torque x direction: clockwise for forward.
                EXPECT_LT(change * c.direction, -1.0f) << i;
            } else {
                EXPECT_NEAR(change, 0.0f, 1e-3f) << i;
            }
        }
    }
    // Off, or never set up: nothing.
    eng.moduleEnabled(false);
    wheels[2]->SetAngularVelocity(0.0f);
    eng.Move(1.0f);
    Steps(1);
    EXPECT_NEAR(wheels[2]->AngularVelocity(), 0.0f, 1e-3f);
    auto& fresh = car.AddComponent<Car2DEngineModuleBase>();
    fresh.Break(true);  // before Init: nothing to lock
    fresh.moduleEnabled(true);
    fresh.Torque = 1.0f;
    fresh.Move(1.0f);
    Steps(1);
    EXPECT_NEAR(wheels[2]->AngularVelocity(), 0.0f, 1e-3f);
    EXPECT_FALSE(wheels[2]->FreezeRotation());
}

TEST_F(EngineModuleTest, AModuleCarDrivesToItsTopSpeedAndTheBrakeHoldsItOnASlopeWithItsMasses) {
    FlatGround();
    ModuleCar car = PlayerCar();
    Seconds(0.5);  // settle on the springs
    engine::Rigidbody2D* body = car.root->GetComponent<engine::Rigidbody2D>();
    // The start's worn tyres (friction 0.35) spin as it pulls away: top speed takes about 6 seconds.
    for (int i = 0; i < 480; ++i) {
        car.engine->Move(1.0f);
        Frames();
    }
    // 1400 degrees per second on wheels of radius 0.8: 19.5 units per second.
    EXPECT_NEAR(body->Velocity().x, 1400.0f * engine::kDeg2Rad * 0.8f, 1.5f);
    EXPECT_GT(car.root->GetTransform().Position().x, 80.0f);
    for (const auto& w : car.wheels) EXPECT_GE(w->AngularVelocity(), -1400.0f - 60.0f);

    // On a 10 degree slope a locked car stays (but for the creep of its tremble), a free one rolls
    // back; the masses stay as tuned.
    eng_.Scenes().Register("Slope", [this] { Ground({{-50.0f, -8.8f}, {50.0f, 8.8f}}); });
    eng_.Scenes().Load("Slope");
    Frames();
    ModuleCar parked = PlayerCar({0.0f, 2.6f});
    std::vector<float> masses;
    for (const auto& w : parked.wheels) masses.push_back(w->Mass());
    const float bodyMass = parked.root->GetComponent<engine::Rigidbody2D>()->Mass();
    parked.engine->Break(true);
    for (const auto& w : parked.wheels) {
        EXPECT_TRUE(w->FreezeRotation());
        EXPECT_FLOAT_EQ(w->Mass(), masses[&w - parked.wheels.data()]);
    }
    EXPECT_FLOAT_EQ(parked.root->GetComponent<engine::Rigidbody2D>()->Mass(), bodyMass);
    Seconds(1.5);  // lands on the slope and settles on the springs
    const float x = parked.root->GetTransform().Position().x;
    Seconds(2.0);
    EXPECT_NEAR(parked.root->GetTransform().Position().x, x, 0.25f);
    parked.engine->Break(false);
    for (const auto& w : parked.wheels) EXPECT_FLOAT_EQ(w->Mass(), masses[&w - parked.wheels.data()]);
    Seconds(2.0);
    EXPECT_LT(parked.root->GetTransform().Position().x, x - 2.0f);
}

}  // namespace
}  // namespace vehicles::test
