// The vehicles' developer scenes, loaded as the game registers them and driven headless: the gauge
// timed by a tap on "Start", and the camera example whose tools are started but never run, with a
// cloud moved and bobbed by MOVE.

#include "VehiclesFixture.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/dev/BarrelTestGUI.hpp"
#include "vehicles/dev/VehicleScenes.hpp"

namespace vehicles::test {
namespace {

class VehicleScenesTest : public VehiclesTest {
protected:
    VehicleScenesTest() {
        engine::Input::Reset();
        RegisterVehicleScenes(eng_.Scenes());
    }
    ~VehicleScenesTest() override { engine::Input::Reset(); }
    void Load(const char* scene) {
        eng_.Scenes().Load(scene);
        Step(3);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            Frames();
        }
    }
    void Tap(engine::Vec2 at) {
        engine::Input::FingerDown(0, at);
        Step();
        engine::Input::FingerUp(0, at);
        Step();
    }
    LogCapture log_;
};

TEST_F(VehicleScenesTest, StartFillsTheGaugeAndTheEmptyMomentIsLoggedInRealSeconds) {
    Load("BarrelTestGUI");
    auto* gui = engine::FindObjectOfType<BarrelTestGUI>();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->value, 0.0f);
    using G = BarrelTestGUI;
    Tap({G::kColumn * G::kColumnWidth - G::kButtonWidth / 2, G::kTop + G::kButtonHeight / 2});
    EXPECT_GT(gui->value, 95.0f);
    EXPECT_FALSE(log_.HasPrefix("Usage finished at "));
    Step(4 * 60 + 1);  // 100 at 25 per second
    EXPECT_EQ(gui->value, 0.0f);
    EXPECT_TRUE(log_.HasPrefix("Usage finished at 4.0"));
}

TEST_F(VehicleScenesTest, TheCameraExampleStartsBothToolsOnTheCarAndNeverRunsThem) {
    Load("CameraExample");
    auto* example = engine::FindObjectOfType<CameraExample>();
    ASSERT_NE(example, nullptr);
    engine::SceneObject* car = engine::FindWithTag("CarMain");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(example->zoom.Enabled);
    EXPECT_TRUE(example->offset.Enabled);
    EXPECT_EQ(example->zoom.player.Get(), car);
    engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 at = camera->GetTransform().Position();
    car->GetComponent<engine::Rigidbody2D>()->SetVelocity({25.0f, 0.0f});
    Step(60);
    EXPECT_EQ(camera->GetTransform().Position(), at);
    EXPECT_EQ(camera->orthographicSize, 12.0f);

    engine::SceneObject* cloud = engine::Find("Sky/Cloud");
    ASSERT_NE(cloud, nullptr);
    const float x = cloud->GetTransform().LocalPosition().x;
    auto* anim = cloud->GetComponent<engine::AnimationPlayer>();
    Seconds(2.0);
    EXPECT_NEAR(cloud->GetTransform().LocalPosition().x - x, 3.0f, 0.05f);  // 1.5 units per second
    EXPECT_FALSE(anim->IsPlaying());
    Seconds(2.0);
    EXPECT_TRUE(anim->IsPlaying());  // again 5 seconds after the first
}

}  // namespace
}  // namespace vehicles::test
