// The car test road with what the race entrance adds: the car's ground shadow and the super
// bonuses set off from the road's buttons.

#include "VehiclesFixture.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/dev/VehicleScenes.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace vehicles::test {
namespace {

// Loads the car test scene and checks the entry the shadow pool holds for the car. Scenes are
// registered before Load asks for one by name, and the car is looked up after a few frames. Input
// is static state, so it is reset on both sides of a test to keep held fingers and keys from
// leaking into the next.
class CarTestBonusesTest : public VehiclesTest {
protected:
    CarTestBonusesTest() {
        engine::Input::Reset();
        RegisterVehicleScenes(eng_.Scenes());
        RegisterVehiclePoolScenes(eng_.Scenes());
        eng_.Scenes().Load("CarTest");
        Frames(3);
        car_ = eng_.Find("TestCar", false);
    }
    ~CarTestBonusesTest() override { engine::Input::Reset(); }

    engine::SceneObject* car_ = nullptr;
};

TEST_F(CarTestBonusesTest, TheCarCastsItsShadowOnTheRoad) {
    ASSERT_NE(car_, nullptr);
    Seconds(1.0);
    const ShadowPool& pool = ShadowPool::instance();
    const ShadowPool::ShadowObject* mine = nullptr;
    // The pool can list other casters, so the car's entry is picked by its transform().
    for (const auto& s : pool.objectsWithShadow) {
        if (s.transform() == car_) mine = &s;
    }
    ASSERT_NE(mine, nullptr);
    const engine::SceneObject& shadow = *mine->shadow;
    EXPECT_TRUE(shadow.ActiveInHierarchy());
    const engine::Vec3 at = shadow.GetTransform().Position();
    EXPECT_NEAR(at.x, car_->GetTransform().Position().x, 1e-3f);
    // The road height is taken at the shadow's own x.
    EXPECT_NEAR(at.y, cartest::Height(at.x), 0.3f);
    EXPECT_GT(shadow.GetComponent<engine::SpriteRenderer>()->color.a, 0.4f);
}

}  // namespace
}  // namespace vehicles::test
