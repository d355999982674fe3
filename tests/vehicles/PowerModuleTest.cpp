// The turbo: the thrust direction table, the push it gives real bodies, spending the gauge, the
// player's bonus pool, and the enemy's bursts.

#include <cmath>

#include "VehiclesFixture.hpp"
#include "engine/physics/Physics2D.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"

namespace vehicles::test {
namespace {

class PowerModuleTest : public VehiclesTest {
protected:
    PowerModuleTest() { engine::Physics2D::SetGravity({0.0f, 0.0f}); }

    /// A free body of `mass` with a turbo module of type T on it, gauge full at `tank`.
    template <class T>
    T& Turbo(float tank = 100.0f, float mass = 2.0f) {
        engine::SceneObject& car = engine::CreateObject("Car");
        auto& body = car.AddComponent<engine::Rigidbody2D>();
        body.SetMass(mass);
        body_ = body;
        T& p = car.AddComponent<T>();
        p.Power = 500.0f;
        p.Angle = 3.0f;
        p._Barrel().MaxValue = tank;
        p._Barrel().UsageValue = 50.0f;
        p.Init({engine::Ref<engine::Rigidbody2D>(body)}, [this] { ++calls_; });
        p._Barrel().Value(tank);
        p.moduleEnabled(true);
        calls_ = 0;
        return p;
    }
    engine::Ref<engine::Rigidbody2D> body_;
    int calls_ = 0;
};

TEST_F(PowerModuleTest, TheThrustTurnsWithTheCarBody) {
    auto& p = Turbo<Car2DPowerModuleBase>();
    struct Case {
        float angle;  // the module's Angle, in units of 30 degrees clockwise from up
        float tilt;   // the body's rotation, counter-clockwise
        int dir;
        engine::Vec2 expect;
    };
    const float c15 = std::cos(15.0f * engine::kDeg2Rad);
    const float s15 = std::sin(15.0f * engine::kDeg2Rad);
    const Case cases[] = {
        {3.0f, 0.0f, 1, {1, 0}},
        {3.0f, 90.0f, 1, {0, 1}},
        {3.0f, 0.0f, -1, {-1, 0}},
        {3.0f, 90.0f, -1, {0, -1}},
        {0.0f, 0.0f, 1, {0, 1}},
        {2.5f, 0.0f, 1, {c15, s15}},
        {2.5f, 30.0f, 1, {std::sqrt(0.5f), std::sqrt(0.5f)}},
        {3.0f, -90.0f, 1, {0, -1}},
        {6.0f, 0.0f, 1, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Angle " << c.angle << " tilt " << c.tilt << " Dir " << c.dir);
        p.Angle = c.angle;
        p.Dir = c.dir;
        body_->GetTransform().SetRotation(c.tilt);
        engine::PhysicsWorld::Get().SyncTransforms();
        const engine::Vec2 d = p.PowerDirection();
        EXPECT_NEAR(d.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(d.y, c.expect.y, 1e-5f);
    }
    p.Init({}, {});
    EXPECT_EQ(p.PowerDirection(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(PowerModuleTest, HoldingTheTurboPushesTheBodyBySecondsOfFramesAndEmptiesTheGauge) {
    auto& p = Turbo<Car2DPowerModuleBase>();
    Frames();
    p.UsePower(true);
    Seconds(1.0);
    // The pushes of the frames between two steps add up and each acts for one step, so a second
    // of frames changes the speed by Power x 0.02 (the last frame's push is still waiting).
    EXPECT_NEAR(body_->Velocity().x, 500.0f * 0.02f, 0.35f);
    EXPECT_NEAR(body_->Velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(p._Barrel().Value(), 50.0f, 1.0f);
    Seconds(1.1);
    EXPECT_EQ(p._Barrel().Value(), 0.0f);
    // The next UsePower finds it empty: it writes 0 (a callback) and the push stops.
    calls_ = 0;
    p.UsePower(true);
    EXPECT_FALSE(p.isUsed);
    EXPECT_EQ(calls_, 1);
    Seconds(0.1);  // the pushes of the last frames still waiting for a step act
    const float v = body_->Velocity().x;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(body_->Velocity().x, v);
}

TEST_F(PowerModuleTest, ANearlyEmptyGaugeIsZeroedAndNothingIsPushed) {
    auto& p = Turbo<Car2DPowerModuleBase>();
    p._Barrel().Value(0.04f);
    calls_ = 0;
    p.UsePower(true);
    EXPECT_EQ(p._Barrel().Value(), 0.0f);
    EXPECT_EQ(calls_, 1);
    Seconds(0.5);
    EXPECT_EQ(body_->Velocity().x, 0.0f);
    // Switched off, UsePower changes nothing, not even the in-use flag.
    p._Barrel().Value(80.0f);
    p.UsePower(true);
    p.moduleEnabled(false);
    p.UsePower(false);
    EXPECT_TRUE(p.isUsed);
}

TEST_F(PowerModuleTest, ThePlayersPoolIsSpentFirstAndRefusesRefills) {
    auto& p = Turbo<Car2DTurboModule>();
    int boosts = 0;
    p.boosterCallback = [&] { ++boosts; };
    p._Barrel().Value(60.0f);
    p.TurboBoost(30.0f);
    Frames();
    p.UsePower(true);
    EXPECT_TRUE(p.boostUsed);
    EXPECT_FALSE(p.isUsed);
    boosts = 0;
    Seconds(0.5);
    EXPECT_NEAR(p.TurboBoost(), 5.0f, 0.5f);  // 50 per second
    EXPECT_EQ(p._Barrel().Value(), 60.0f);
    EXPECT_EQ(boosts, 30);
    EXPECT_GT(body_->Velocity().x, 0.0f);
    p.Increase(20.0f);
    EXPECT_EQ(p._Barrel().Value(), 60.0f);
    Seconds(0.2);  // the pool runs out (below 0, no floor) while still held
    EXPECT_LT(p.TurboBoost(), 0.0f);
    p.UsePower(true);  // now the gauge
    EXPECT_FALSE(p.boostUsed);
    EXPECT_TRUE(p.isUsed);
    p.Increase(20.0f);
    EXPECT_NEAR(p._Barrel().Value(), 80.0f, 1e-4f);
}

TEST_F(PowerModuleTest, AnEnemyWaitsForAFullTankThenBurnsItDownToOneSecondsWorth) {
    engine::SceneObject& car = engine::CreateObject("Enemy");
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    auto& p = car.AddComponent<Car2DPowerModuleBase>();
    Barrel& tank = p._Barrel();
    tank.MaxValue = 100.0f;
    tank.UsageValue = 40.0f;
    p.Power = 10.0f;
    p.Angle = 3.0f;
    p.InitAI({engine::Ref<engine::Rigidbody2D>(body)}, {}, 1);
    EXPECT_FLOAT_EQ(tank.MaxValue, 110.0f);  // level 1 in the routine's first step, inside InitAI
    tank.MaxValue = 100.0f;
    tank.Restore = true;
    tank.RestoreTime = 5.0f;
    tank.Value(100.0f);
    p.moduleEnabled(true);
    Frames(2);
    EXPECT_TRUE(p.isUsed);
    // Burns at 40 a second (no regeneration while in use) until less than 40 is left: 1.5 seconds.
    int frames = 2;
    for (; p.isUsed && frames < 300; ++frames) Frames();
    EXPECT_NEAR(frames / 60.0f, 1.5f, 0.05f);
    EXPECT_LT(tank.Value(), 40.0f);
    EXPECT_GT(tank.Value(), 38.0f);
    // It refills at 20 a second and waits until full (3 seconds) before the next burst.
    Seconds(2.8);
    EXPECT_FALSE(p.isUsed);
    Seconds(0.3);
    EXPECT_TRUE(p.isUsed);
}

}  // namespace
}  // namespace vehicles::test
