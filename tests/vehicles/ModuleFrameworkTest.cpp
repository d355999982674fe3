// The module framework: the enabled and initialised flags with their hooks, switching a module's
// gauge with it, and difficulty applied once per module.

#include <vector>

#include "VehiclesFixture.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

namespace vehicles::test {
namespace {

/// A module that records its hooks.
class Recorder : public Car2DModuleBase {
public:
    std::vector<std::string> hooks;

protected:
    void onModuleEnable() override { hooks.push_back("enable"); }
    void onModuleDisable() override { hooks.push_back("disable"); }
    void onModuleInited() override { hooks.push_back("inited"); }
};

class ModuleFrameworkTest : public VehiclesTest {};

TEST_F(ModuleFrameworkTest, FlagWritesRunTheirHooksAsTheTableSays) {
    Recorder& m = Add<Recorder>();
    m.moduleEnabled(false);  // false over false still runs the disable hook
    m.moduleInited(true);
    m.moduleInited(true);  // once per lifetime
    m.moduleInited(false);
    m.moduleEnabled(true);
    m.moduleEnabled(true);  // true over true: nothing
    m.moduleEnabled(false);
    m.moduleEnabled(false);
    EXPECT_EQ(m.hooks, (std::vector<std::string>{"disable", "inited", "enable", "disable", "disable"}));
}

TEST_F(ModuleFrameworkTest, GaugeOwningModulesSwitchTheirGaugeWithThem) {
    engine::SceneObject& car = engine::CreateObject("Car");
    auto& health = car.AddComponent<Car2DHealthModuleBase>();
    auto& power = car.AddComponent<Car2DPowerModuleBase>();
    auto& weapon = car.AddComponent<Car2DWeaponModuleBase>();
    for (Barrel* b : {&health._Barrel(), &power._Barrel(), &weapon._Barrel()}) b->Enable = true;
    // Three gauges on one object, one per module.
    EXPECT_NE(&health._Barrel(), &power._Barrel());
    EXPECT_NE(&power._Barrel(), &weapon._Barrel());
    for (Car2DModuleBase* m : std::initializer_list<Car2DModuleBase*>{&health, &power, &weapon}) {
        m->moduleEnabled(false);  // never enabled: the gauge still goes off
    }
    for (Barrel* b : {&health._Barrel(), &power._Barrel(), &weapon._Barrel()}) EXPECT_FALSE(b->Enable);
    for (Car2DModuleBase* m : std::initializer_list<Car2DModuleBase*>{&health, &power, &weapon}) {
        m->moduleEnabled(true);
        m->moduleEnabled(true);
    }
    for (Barrel* b : {&health._Barrel(), &power._Barrel(), &weapon._Barrel()}) EXPECT_TRUE(b->Enable);
}

struct DifficultyCase {
    int level;
    float factor;
};

TEST_F(ModuleFrameworkTest, DifficultyScalesEachModulesValuesAndMarksItConfigured) {
    for (const DifficultyCase c : {DifficultyCase{1, 1.1f}, {2, 1.2f}, {3, 1.0f}, {0, 1.0f}}) {
        SCOPED_TRACE(c.level);
        engine::SceneObject& car = engine::CreateObject("Car");
        auto& eng = car.AddComponent<Car2DEngineModuleBase>();
        eng.MaxSpeed = 1000.0f;
        eng.Torque = 50.0f;
        eng.ChangeDifficult(c.level);
        EXPECT_FLOAT_EQ(eng.MaxSpeed, 1000.0f * c.factor);
        EXPECT_FLOAT_EQ(eng.Torque, 50.0f * c.factor);
        EXPECT_TRUE(eng.IsConfigured());

        auto& susp = car.AddComponent<Car2DSuspensionModuleBase>();
        susp.ChangeDifficult(c.level);
        EXPECT_FLOAT_EQ(susp.RotationAcceleration, 300.0f * c.factor);
        EXPECT_TRUE(susp.IsConfigured());

        auto& power = car.AddComponent<Car2DPowerModuleBase>();
        power.Power = 100.0f;
        Barrel& tank = power._Barrel();
        tank.MaxValue = 50.0f;
        tank.UsageValue = 70.0f;
        tank.Restore = true;
        tank.RestoreTime = 10.0f;
        power.ChangeDifficult(c.level);
        EXPECT_FLOAT_EQ(power.Power, 100.0f * c.factor);
        EXPECT_FLOAT_EQ(tank.MaxValue, 50.0f * c.factor);
        // Level 1 cuts a usage above the new maximum (55) to it; level 2 leaves it above 60.
        EXPECT_FLOAT_EQ(tank.UsageValue, c.level == 1 ? 55.0f : 70.0f);
        EXPECT_FLOAT_EQ(tank.RestoreTime, c.level == 1 || c.level == 2 ? 8.0f : 10.0f);
        EXPECT_TRUE(power.IsConfigured());
    }
}

TEST_F(ModuleFrameworkTest, AnEnemyEngineAppliesItsDifficultyOnceInsideInitAndDrivesOnlyOnceEnabled) {
    engine::SceneObject& car = engine::CreateObject("Car");
    auto& eng = car.AddComponent<Car2DEngineModuleBase>();
    eng.MaxSpeed = 1000.0f;
    eng.Torque = 50.0f;
    eng.InitAI({}, 2);  // the level given is not used: the routine applies level 1
    EXPECT_FLOAT_EQ(eng.MaxSpeed, 1100.0f);
    EXPECT_TRUE(eng.IsConfigured());
    EXPECT_EQ(eng_.Routines().RunningCount(), 0u);  // the first step found it switched off
    for (int i = 0; i < 3; ++i) {
        eng.moduleEnabled(true);
        Frames(2);
        eng.moduleEnabled(false);
        Frames(2);
    }
    EXPECT_FLOAT_EQ(eng.MaxSpeed, 1100.0f);
    eng.moduleEnabled(true);
    EXPECT_EQ(eng_.Routines().RunningCount(), 1u);
    // Off and on again within one frame: still one drive routine.
    eng.moduleEnabled(false);
    eng.moduleEnabled(true);
    EXPECT_EQ(eng_.Routines().RunningCount(), 1u);
}

TEST_F(ModuleFrameworkTest, AnEnemyCarsModulesRunWithTheirKindsTuningUnscaledThroughEveryEnable) {
    FlatGround();
    ModuleCar car = EnemyCar();
    const CarsValues::StartData kind = *CarsValues::StartData::GetCurrentAISettings(0);
    auto expectKindValues = [&] {
        EXPECT_FLOAT_EQ(car.engine->MaxSpeed, kind._engine.MaxSpeed);
        EXPECT_FLOAT_EQ(car.engine->Torque, kind._engine.Torque);
        EXPECT_FLOAT_EQ(car.suspension->RotationAcceleration, kind._suspansion.RotationAcceleration);
        EXPECT_FLOAT_EQ(car.power->Power, kind._turbo.Power);
        EXPECT_FLOAT_EQ(car.power->_Barrel().MaxValue, kind._turbo.MaxValue * 100.0f);
    };
    expectKindValues();
    EXPECT_TRUE(car.engine->IsConfigured());
    EXPECT_TRUE(car.suspension->IsConfigured());
    EXPECT_TRUE(car.power->IsConfigured());
    for (int i = 0; i < 3; ++i) {
        car.SetEnabled(false);
        Frames(2);
        car.SetEnabled(true);
        Frames(2);
    }
    expectKindValues();
    // And it drives itself toward -x.
    Seconds(2.0);
    EXPECT_LT(car.root->GetTransform().Position().x, -5.0f);
}

}  // namespace
}  // namespace vehicles::test
