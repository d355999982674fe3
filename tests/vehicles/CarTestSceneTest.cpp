// The car test road driven headless as a player would: the car always drives, tilt and turbo come
// from fingers on the screen, the jump sends it flying with the camera zoomed out, and the crash
// breaks the wall into debris.

#include "VehiclesFixture.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/dev/VehicleScenes.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/ScrapCommonLogic.hpp"

namespace vehicles::test {
namespace {

using engine::Ref;

class CarTestScene : public VehiclesTest {
protected:
    CarTestScene() {
        engine::Input::Reset();
        RegisterVehicleScenes(eng_.Scenes());
        RegisterVehiclePoolScenes(eng_.Scenes());
        eng_.Scenes().Load("CarTest");
        Frames(2);
        car_ = eng_.Find("TestCar", false);
    }
    ~CarTestScene() override { engine::Input::Reset(); }

    void Drive(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            engine::Input::BeginFrame();
            Frames();
        }
    }
    engine::Vec2 CarAt() const { return car_->GetComponent<engine::Rigidbody2D>()->Position(); }

    engine::SceneObject* car_ = nullptr;
};

TEST_F(CarTestScene, TheCarDrivesJumpsAndBreaksTheWallIntoDebris) {
    ASSERT_NE(car_, nullptr);
    auto* follow = engine::FindObjectOfType<CarFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->zoom.Target(), 12.0f);  // the camera's own size to begin with
    const Ref<engine::SceneObject> wall = eng_.Find("Wall0", false);
    ASSERT_TRUE(wall);
    float highest = 0.0f;
    float zoomInTheAir = 0.0f;
    bool debrisFlew = false;
    for (int i = 0; i < 80; ++i) {  // 20 seconds, a quarter at a time
        Drive(0.25);
        const engine::Vec2 p = CarAt();
        const float above = p.y - cartest::Height(p.x);
        if (above > highest) {
            highest = above;
            zoomInTheAir = follow->zoom.Target();
        }
        for (const ScrapCommonLogic* piece : eng_.FindObjectsOfType<ScrapCommonLogic>()) {
            debrisFlew = debrisFlew || piece->Owner().ActiveInHierarchy();
        }
    }
    EXPECT_GT(highest, 5.0f);              // off the jump
    EXPECT_FLOAT_EQ(zoomInTheAir, 17.0f);  // zoomed out in the air
    EXPECT_FALSE(wall->ActiveSelf());      // broken by the crash
    EXPECT_TRUE(debrisFlew);
    EXPECT_GT(CarAt().x, cartest::kWallX + 40.0f);
    const float r = car_->GetComponent<engine::Rigidbody2D>()->Rotation();
    EXPECT_TRUE(r < 60.0f || r > 300.0f) << r;  // still on its wheels
}

TEST_F(CarTestScene, FingersAndKeysTiltAndFireTheTurbo) {
    auto* drive = car_->GetComponent<cartest::CarTestDrive>();
    ASSERT_NE(drive, nullptr);
    const struct {
        engine::Vec2 at;
        float tilt;
        bool turbo;
    } cases[] = {{{100, 360}, 1.0f, false},
                 {{1200, 360}, -1.0f, false},
                 {{640, 650}, 0.0f, true},
                 {{640, 200}, 0.0f, false}};
    for (const auto& c : cases) {
        engine::Input::FingerDown(0, c.at);
        Drive(0.05);
        EXPECT_EQ(drive->Tilt(), c.tilt) << c.at.x << "," << c.at.y;
        EXPECT_EQ(drive->TurboHeld(), c.turbo) << c.at.x << "," << c.at.y;
        engine::Input::FingerUp(0, c.at);
        Drive(0.05);
    }
    engine::Input::KeyDown(engine::Key::Left);
    engine::Input::KeyDown(engine::Key::Space);
    Drive(0.05);
    EXPECT_EQ(drive->Tilt(), 1.0f);
    EXPECT_TRUE(drive->TurboHeld());
}

}  // namespace
}  // namespace vehicles::test
