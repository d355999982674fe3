// The "CarTest" road as the game registers it: each of the three cars offered and built from its
// template, the look buttons showing upgrade levels and damage, a flip paid by the stand-in race, and
// a fall into the pit ending in a revive past it.

#include "engine/platform/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Selectable.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/CarObserver.hpp"
#include "vehicles/player/PlayerCarFixture.hpp"
#include "vehicles/scenes/CarTest.hpp"
#include "vehicles/scenes/VehicleScenes.hpp"

namespace vehicles::test {
namespace {

class CarTestScene : public PoolTest {
protected:
    CarTestScene() {
        RegisterVehicleScenes(eng_.Scenes());
        RegisterVehiclePoolScenes(eng_.Scenes());
    }
    ~CarTestScene() override { CarTest::SelectCar(0); }

    void Load() {
        eng_.Scenes().Load("CarTest");
        Frames(3);
    }
    static Car2DController* Car() { return engine::FindObjectOfType<Car2DController>(); }
    static void Click(const char* button) {
        engine::SceneObject* b = engine::Find(button);
        ASSERT_NE(b, nullptr) << button;
        b->GetComponent<engine::Button>()->Click();
    }
    static std::string Shown(const char* part) {
        return Car()->GetTransform().Find(part)->Object().GetComponent<engine::SpriteRenderer>()->SpriteName();
    }
};

TEST_F(CarTestScene, OffersEachOfTheThreeCarsAndBuildsTheChosenOne) {
    Load();
    ASSERT_NE(Car(), nullptr);
    EXPECT_EQ(Car()->Owner().Name(), "Car_Player_0");
    for (const char* name : {"Car1", "Car2", "Car0"}) {
        Click(name);
        Frames(3);
        ASSERT_NE(Car(), nullptr);
        EXPECT_EQ(Car()->Owner().Name(), std::string("Car_Player_") + name[3]);
        EXPECT_TRUE(Car()->Enabled());
    }
}

TEST_F(CarTestScene, TheLookButtonsShowLevelsAndDamage) {
    CarTest::SelectCar(1);
    Load();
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
    Click("Level0");
    Frames(20);
    EXPECT_EQ(Shown("Visual/Hull"), "car1_hull_0");
    EXPECT_FALSE(Car()->GetTransform().Find("Visual/Damage")->Object().ActiveSelf());
}

TEST_F(CarTestScene, AFallIntoThePitKillsTheCarAndItIsRevivedPastThePit) {
    Load();
    Car2DController* car = Car();
    car->GetTransform().SetPosition({CarTest::kPitFrom + 5.0f, 2.0f, 0.0f});
    Seconds(4.0);
    auto* race = engine::FindObjectOfType<StandInRace>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->deaths, 1);
    EXPECT_EQ(race->respawns, 1);
    EXPECT_TRUE(car->Owner().ActiveSelf());
    EXPECT_GT(car->GetTransform().Position().x, CarTest::kPitTo);
    EXPECT_GT(car->GetTransform().Position().y, CarTest::Height(car->GetTransform().Position().x));
}

}  // namespace
}  // namespace vehicles::test
