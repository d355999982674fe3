// The car test road with the player's cars: each of the three offered and built from its template,
// the look buttons showing upgrade levels and damage, and a fall into the pit ending in a revive past
// it. The module car's road is tested in tests/vehicles/CarTestSceneTest.cpp.

#include "engine/platform/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Selectable.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/VehicleScenes.hpp"
#include "vehicles/player/PlayerCarFixture.hpp"

namespace vehicles::test {
namespace {

// Runs the real test road instead of a car placed by hand: a car is selected, the scene is loaded,
// and its own buttons are clicked as a user would. The checks then look up whatever car the scene
// holds. The pit test relies on the scene's own race to count deaths and bring the car back.
class PlayerCarTestScene : public PoolTest {
protected:
    PlayerCarTestScene() {
        RegisterVehicleScenes(eng_.Scenes());
        RegisterVehiclePoolScenes(eng_.Scenes());
    }
    // The selection lives outside the fixture, so it is set back to the module car for the tests
    // that follow.
    ~PlayerCarTestScene() override { cartest::SelectCar(-1); }

    void Load(int car) {
        // Must come before the load, since the scene builds the car selected at that time.
        cartest::SelectCar(car);
        eng_.Scenes().Load("CarTest");
        Frames(3);
    }
    // Null while the module car is on the road, so Shown may be used only with a player's car.
    static Car2DController* Car() { return engine::FindObjectOfType<Car2DController>(); }
    static void Click(const char* button) {
        engine::SceneObject* b = engine::Find(button);
        // A missing button fails the test but leaves only this helper; the test itself goes on.
        ASSERT_NE(b, nullptr) << button;
        b->GetComponent<engine::Button>()->Click();
    }
    static std::string Shown(const char* part) {
        return Car()
            ->GetTransform()
            .Find(part)
            ->Object()
            .GetComponent<engine::SpriteRenderer>()
            ->SpriteName();
    }
};

TEST_F(PlayerCarTestScene, OffersEachOfThePlayersCarsBesideTheModuleCar) {
    Load(-1);
    EXPECT_EQ(Car(), nullptr);
    ASSERT_NE(engine::Find("TestCar"), nullptr);
    EXPECT_EQ(engine::Find("Level5"), nullptr);  // looks only for a player's car
    for (const char* name : {"Car1", "Car2", "Car0"}) {
        Click(name);
        Frames(3);
        ASSERT_NE(Car(), nullptr) << name;
        EXPECT_EQ(Car()->Owner().Name(), "TestCar");
        // The fourth character of the button's name is the car's number: "Car2" gives 2.
        EXPECT_EQ(Car()->HealthModule()._Barrel().MaxValue,
                  CarsValues::StartData::GetCarSettings(false, name[3] - '0')->_health.BaseValue);
        EXPECT_TRUE(Car()->Enabled());
    }
    Click("Module");
    Frames(3);
    EXPECT_EQ(Car(), nullptr);
}

TEST_F(PlayerCarTestScene, TheLookButtonsShowLevelsAndDamage) {
    Load(1);
    Click("Level5");
    Frames(10);
    EXPECT_EQ(Shown("Visual/Hull"), "car1_hull_5");
    EXPECT_EQ(Shown("Visual/Engine"), "car1_engine_5");
    EXPECT_EQ(Shown("Wheel_3/Sprite"), "car1_wheel_5");
    Click("Hurt");
    Frames(20);
    EXPECT_EQ(Shown("Visual/Damage"), "car1_damage_1");
    Click("Hurt");
    Frames(20);
    EXPECT_EQ(Shown("Visual/Damage"), "car1_damage_2");
    // Going back to level 0 also clears the damage left by the two hurts.
    Click("Level0");
    Frames(20);
    EXPECT_EQ(Shown("Visual/Hull"), "car1_hull_0");
    EXPECT_FALSE(Car()->GetTransform().Find("Visual/Damage")->Object().ActiveSelf());
}

TEST_F(PlayerCarTestScene, AFallIntoThePitKillsTheCarAndItIsRevivedPastThePit) {
    Load(0);
    Car2DController* car = Car();
    car->GetTransform().SetPosition({cartest::kPitFrom + 8.0f, 2.0f, 0.0f});
    Seconds(4.0);
    auto* race = engine::FindObjectOfType<cartest::CarTestRace>();
    ASSERT_NE(race, nullptr);
    // Exactly one death also shows that the revive did not drop the car into the pit again.
    EXPECT_EQ(race->deaths, 1);
    EXPECT_EQ(race->respawns, 1);
    EXPECT_TRUE(car->Owner().ActiveSelf());
    const engine::Vec3 at = car->GetTransform().Position();
    EXPECT_GT(at.x, cartest::kPitTo);
    // Compared with the road's height at the car's own x, as the revive point is not fixed here.
    EXPECT_GT(at.y, cartest::Height(at.x));
}

}  // namespace
}  // namespace vehicles::test
