// Camera follow: the zoom targets 12, 16 and 17 with the dead band between 10 and 13, the zoom
// starting at the camera's size, the look-ahead and the vertical band of the offset tool, and the
// pause and Stop rules.

#include "VehiclesFixture.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/FollowSystem.hpp"

namespace vehicles::test {
namespace {

class CameraFollowTest : public VehiclesTest {
protected:
    CameraFollowTest() {
        FlatGround();
        camera_ = &engine::Camera::CreateMain({0.0f, 2.0f, -10.0f}, 14.0f);
        follow_ = &camera_->Owner().AddComponent<CarFollow>();
        // A kinematic stand-in for the car: it keeps the speed it is given.
        engine::SceneObject& car = engine::CreateObject("Car");
        car.GetTransform().SetPosition({0.0f, 2.0f});
        car.AddComponent<engine::BoxCollider2D>();
        car_ = &car.AddComponent<engine::Rigidbody2D>();
        car_->SetKinematic(true);
    }
    void Drive(float speed, float height = 2.0f) {
        const engine::Vec3 p = car_->GetTransform().Position();
        car_->GetTransform().SetPosition({p.x, height});
        car_->SetVelocity({speed, 0.0f});
        Frames();
    }
    engine::Camera* camera_ = nullptr;
    CarFollow* follow_ = nullptr;
    engine::Rigidbody2D* car_ = nullptr;
};

TEST_F(CameraFollowTest, ZoomTargetsFollowSpeedAndAirWithADeadBand) {
    follow_->StartFollow(car_->Owner());
    EXPECT_EQ(follow_->zoom.Target(), 14.0f);  // the camera's own size, not 0
    struct Case {
        float speed;
        float height;  // the ground is at 0; the probe reaches 7 below the car
        float target;
    };
    const Case cases[] = {
        {11.0f, 2.0f, 14.0f},  // between 10 and 13: the view keeps its size
        {0.0f, 2.0f, 12.0f},  {14.0f, 2.0f, 16.0f}, {11.0f, 2.0f, 16.0f}, {12.9f, 2.0f, 16.0f},
        {9.9f, 2.0f, 12.0f},  {11.0f, 2.0f, 12.0f}, {11.0f, 9.0f, 17.0f}, {2.0f, 9.0f, 17.0f},
        {20.0f, 9.0f, 17.0f}, {20.0f, 6.5f, 16.0f}, {1.0f, 6.5f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " height " << c.height);
        Drive(c.speed, c.height);
        EXPECT_EQ(follow_->zoom.Target(), c.target);
    }
    // The view eases toward the target at 3 per second of its distance.
    Drive(20.0f);
    for (int i = 0; i < 120; ++i) Drive(20.0f);
    EXPECT_NEAR(camera_->orthographicSize, 16.0f, 0.05f);
}

TEST_F(CameraFollowTest, AFastCarIsLookedAheadOfAndKeptInsideTheBand) {
    follow_->StartFollow(car_->Owner());
    for (int i = 0; i < 300; ++i) Drive(20.0f);
    // The car sits 15 percent of the view's width left of the centre.
    const engine::Rect view = camera_->WorldRect();
    const float carX = car_->GetTransform().Position().x;
    EXPECT_NEAR(camera_->GetTransform().Position().x - carX, 0.15f * view.w, 0.3f);
    EXPECT_EQ(follow_->offset.targetX, camera_->GetTransform().Position().x);
    // A car that climbs above 60 percent of the height drags the view up with it.
    for (int i = 0; i < 10; ++i) Drive(20.0f, 2.0f + i * 2.0f);
    const engine::Vec3 seen = camera_->WorldToViewportPoint(car_->GetTransform().Position());
    EXPECT_NEAR(seen.y, 0.6f, 0.05f);
    EXPECT_EQ(camera_->GetTransform().Position().z, -10.0f);
    // Slow again, it is brought back to the middle.
    for (int i = 0; i < 600; ++i) Drive(0.0f, 20.0f);
    EXPECT_NEAR(camera_->GetTransform().Position().x, car_->GetTransform().Position().x, 0.05f);
    EXPECT_NEAR(camera_->GetTransform().Position().y, 20.0f, 0.05f);
}

TEST_F(CameraFollowTest, AnUpsideDownBandBecomesTheMiddleLine) {
    follow_->offset.MinYDistance = 0.7f;
    follow_->offset.MaxYDistance = 0.6f;
    follow_->StartFollow(car_->Owner());
    EXPECT_EQ(follow_->offset.MinYDistance, 0.5f);
    EXPECT_EQ(follow_->offset.MaxYDistance, 0.5f);
    EXPECT_EQ(follow_->offset.YOffset(), 2.0f);
}

TEST_F(CameraFollowTest, NothingMovesWhilePausedOrAfterStop) {
    follow_->StartFollow(car_->Owner());
    Drive(20.0f);
    engine::Time::SetTimeScale(0.0f);
    const engine::Vec3 at = camera_->GetTransform().Position();
    const float size = camera_->orthographicSize;
    car_->GetTransform().SetPosition({30.0f, 9.0f});
    Frames(10);
    EXPECT_EQ(camera_->GetTransform().Position(), at);
    EXPECT_EQ(camera_->orthographicSize, size);
    engine::Time::SetTimeScale(1.0f);
    follow_->Stop();
    Drive(20.0f, 9.0f);
    Frames(10);
    EXPECT_EQ(camera_->GetTransform().Position(), at);
    EXPECT_EQ(camera_->orthographicSize, size);
}

}  // namespace
}  // namespace vehicles::test
