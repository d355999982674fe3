// The health module: damage and healing within the gauge, the reports to the owner and the damage
// listener, the snap to exactly 0, the player's bonus pool, and "ChangeHealth" sent up to it.

#include <vector>

#include "VehiclesFixture.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"

namespace vehicles::test {
namespace {

class HealthModuleTest : public VehiclesTest {
protected:
    /// A module of type T set up with `maximum` and switched on, reporting into the lists.
    template <class T>
    T& Health(float maximum) {
        T& h = Add<T>();
        h.BaseValue = maximum;
        h.Init([this](float percent) { degrees_.push_back(percent); },
               [this, &h] { values_.push_back(h._Barrel().Value()); });
        h.moduleEnabled(true);
        values_.clear();
        degrees_.clear();
        return h;
    }
    std::vector<float> values_;
    std::vector<float> degrees_;
};

TEST_F(HealthModuleTest, AHitThatLeavesAlmostNothingReportsItThenSnapsToZero) {
    auto& h = Health<Car2DHealthModuleBase>(10.0f);
    h.ChangeHealth(-9.97f);
    ASSERT_EQ(values_.size(), 2u);
    EXPECT_NEAR(values_[0], 0.03f, 1e-5f);
    EXPECT_EQ(values_[1], 0.0f);
    ASSERT_EQ(degrees_.size(), 1u);
    EXPECT_NEAR(degrees_[0], 0.3f, 1e-3f);
}

TEST_F(HealthModuleTest, ChangesStayInsideTheGaugeAndNeedTheModuleOn) {
    auto& h = Health<Car2DHealthModuleBase>(200.0f);
    h.ChangeHealth(-10.0f);
    h.IncreaseHealth(25.0f);  // +50 from 190, capped
    EXPECT_EQ(h._Barrel().Value(), 200.0f);
    h.ChangeHealth(-500.0f);
    EXPECT_EQ(h._Barrel().Value(), 0.0f);
    h.IncreaseHealth(-10.0f);  // a negative percent damages; still clamped
    EXPECT_EQ(h._Barrel().Value(), 0.0f);
    h.moduleEnabled(false);
    values_.clear();
    degrees_.clear();
    h.ChangeHealth(50.0f);
    EXPECT_EQ(h._Barrel().Value(), 0.0f);
    EXPECT_TRUE(values_.empty());
    EXPECT_TRUE(degrees_.empty());
}

TEST_F(HealthModuleTest, SwitchingOnReportsTheHealthAndSnapsANearlyEmptyGauge) {
    auto& h = Health<Car2DHealthModuleBase>(100.0f);
    h.moduleEnabled(false);
    h._Barrel().Value(0.04f);
    values_.clear();
    h.moduleEnabled(true);
    EXPECT_EQ(values_, (std::vector<float>{0.04f, 0.0f}));
    ASSERT_EQ(degrees_.size(), 1u);
    EXPECT_NEAR(degrees_[0], 0.04f, 1e-5f);
}

TEST_F(HealthModuleTest, UpdateModuleValueSetsMaximumAndValue) {
    auto& h = Health<Car2DHealthModuleBase>(100.0f);
    h.UpdateModuleValue(150.0f);
    EXPECT_EQ(h._Barrel().MaxValue, 150.0f);
    EXPECT_EQ(h._Barrel().Value(), 150.0f);
    EXPECT_EQ(values_, (std::vector<float>{150.0f}));
}

TEST_F(HealthModuleTest, ThePlayersPoolTakesWholeHitsUntilItIsSpent) {
    auto& h = Health<Car2DHealthModule>(100.0f);
    int boosts = 0;
    h.boosterCallback = [&] { ++boosts; };
    h.HealthBoost(10.0f);
    h.ChangeHealth(-30.0f);
    EXPECT_EQ(h.HealthBoost(), -20.0f);  // the surplus is not passed on
    EXPECT_EQ(h._Barrel().Value(), 100.0f);
    EXPECT_TRUE(values_.empty());
    h.ChangeHealth(-30.0f);
    EXPECT_EQ(h._Barrel().Value(), 70.0f);
    EXPECT_EQ(boosts, 2);
    // While a pool is positive, healing by percent is refused and a heal goes into the pool.
    h.HealthBoost(10.0f);
    h.IncreaseHealth(50.0f);
    EXPECT_EQ(h._Barrel().Value(), 70.0f);
    EXPECT_EQ(h.HealthBoost(), 10.0f);
    h.ChangeHealth(5.0f);
    EXPECT_EQ(h.HealthBoost(), 15.0f);
}

TEST_F(HealthModuleTest, ThePoolFillsInAThirdOfASecondAndEachFrameReplacesIt) {
    auto& h = Health<Car2DHealthModule>(100.0f);
    Frames();
    const engine::RoutineHandle fill = h.LerpFloat(30.0f);
    Frames(9);  // t is about 0.5
    EXPECT_GT(h.HealthBoost(), 12.0f);
    EXPECT_LT(h.HealthBoost(), 18.0f);
    h.ChangeHealth(-4.0f);  // taken by the pool, then forgotten by the next frame's write
    Frames(15);
    EXPECT_FALSE(fill.IsRunning());
    EXPECT_EQ(h.HealthBoost(), 30.0f);
    EXPECT_EQ(h._Barrel().Value(), 100.0f);
}

TEST_F(HealthModuleTest, ChangeHealthSentUpFromAPartReachesTheModuleAsFloatOrInt) {
    auto& h = Health<Car2DHealthModule>(100.0f);
    engine::SceneObject& wheel = engine::CreateObject("Wheel", &h.GetTransform());
    wheel.SendMessageUpwards("ChangeHealth", -12.5f);
    EXPECT_EQ(h._Barrel().Value(), 87.5f);
    wheel.SendMessageUpwards("ChangeHealth", -50);  // the player's bite sends a whole number
    EXPECT_EQ(h._Barrel().Value(), 37.5f);
    h.HealthBoost(5.0f);
    wheel.SendMessageUpwards("ChangeHealth", -1.0f);  // the player's pool comes first
    EXPECT_EQ(h.HealthBoost(), 4.0f);
}

}  // namespace
}  // namespace vehicles::test
