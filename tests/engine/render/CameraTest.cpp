// Cameras: mapping between world and screen for several sizes, zooms, positions and viewports, and
// the order cameras draw in.

#include <gtest/gtest.h>

#include "../TestEngine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine::test {
namespace {

struct CameraCase {
    const char* name;
    // Half the visible height in world units: 720 / (2 * 5) = 72 pixels per unit. Zoom multiplies
    // that, so at zoom 2 one unit is 144 pixels and x = 1 lands on 640 + 144 = 784.
    float size;
    float zoom;
    Vec2 position;
    Rect viewport;  // empty: the whole default 1280x720 screen
    Vec3 world;
    Vec3 screen;  // where `world` lands
};

class CameraMapping : public EngineTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraMapping, WorldToScreenAndBack) {
    const CameraCase& c = GetParam();
    SceneObject& o = eng_.CreateObject("Camera");
    o.GetTransform().SetPosition({c.position.x, c.position.y, -10.0f});
    auto& cam = o.AddComponent<Camera>();
    cam.orthographicSize = c.size;
    cam.zoom = c.zoom;
    // A viewport reaching past the screen is cut to it before mapping: {1200, 600, 400, 400} keeps
    // 80 by 120 pixels, whose centre is (1240, 660).
    cam.viewport = c.viewport;

    const Vec3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // Depth passes through as the world z, not as the distance from the camera, which sits at z =
    // -10.
    EXPECT_EQ(s.z, c.world.z);
    const Vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    const Vec3 vp = cam.WorldToViewportPoint(c.world);
    const Vec3 again = cam.ViewportToWorldPoint(vp);
    EXPECT_NEAR(again.x, c.world.x, 1e-4f);
    EXPECT_NEAR(again.y, c.world.y, 1e-4f);
}

// 1280x720 with size 5 is 72 pixels per unit; the screen's y runs down.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraMapping,
    ::testing::Values(
        CameraCase{"centre", 5.0f, 1.0f, {0, 0}, {}, {0, 0, 3}, {640, 360, 3}},
        CameraCase{"up_right", 5.0f, 1.0f, {0, 0}, {}, {1, 1, 0}, {712, 288, 0}},
        CameraCase{"top_left_corner", 5.0f, 1.0f, {0, 0}, {}, {-80.0f / 9.0f, 5, 0}, {0, 0, 0}},
        CameraCase{"moved", 5.0f, 1.0f, {10, -2}, {}, {10, -1, 0}, {640, 288, 0}},
        CameraCase{"zoom_two", 5.0f, 2.0f, {0, 0}, {}, {1, 0, 0}, {784, 360, 0}},
        CameraCase{"small_size", 2.5f, 1.0f, {0, 0}, {}, {0, -1, 0}, {640, 504, 0}},
        CameraCase{"viewport", 5.0f, 1.0f, {0, 0}, {960, 0, 320, 180}, {0, 0, 0}, {1120, 90, 0}},
        CameraCase{"viewport_edge", 5.0f, 1.0f, {0, 0}, {960, 0, 320, 180}, {0, 5, 0}, {1120, 0, 0}},
        CameraCase{"viewport_clipped", 5.0f, 1.0f, {0, 0}, {1200, 600, 400, 400}, {0, 0, 0}, {1240, 660, 0}}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, CameraWorldRectFollowsSizeZoomAndViewport) {
    auto& cam = eng_.CreateObject("Camera").AddComponent<Camera>();
    cam.GetTransform().SetPosition({4, 1, 0});
    cam.orthographicSize = 3.0f;
    cam.zoom = 1.5f;
    cam.viewport = {0, 0, 400, 200};
    // The half height is 3 / 1.5 = 2, so the rect is 4 high, and the 400 by 200 viewport makes it
    // 8 wide. Its x and y are the lowest corner, (4 - 4, 1 - 2), and 200 pixels over 4 units give
    // 50 per unit.
    const Rect r = cam.WorldRect();
    EXPECT_FLOAT_EQ(r.h, 4.0f);
    EXPECT_FLOAT_EQ(r.w, 8.0f);
    EXPECT_FLOAT_EQ(r.x, 0.0f);
    EXPECT_FLOAT_EQ(r.y, -1.0f);
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 50.0f);
}

TEST_F(EngineTest, CamerasAreListedByDepthAndMainPrefersTheTag) {
    auto& a = eng_.CreateObject("A").AddComponent<Camera>();
    auto& b = eng_.CreateObject("B").AddComponent<Camera>();
    auto& c = eng_.CreateObject("C").AddComponent<Camera>();
    a.depth = 2.0f;
    b.depth = -1.0f;
    c.depth = 2.0f;
    const auto& cams = RenderPipeline::Get().Cameras();
    ASSERT_EQ(cams.size(), 3u);
    EXPECT_EQ(cams[0], &b);
    EXPECT_EQ(cams[1], &a);  // equal depths keep the order they were enabled in
    EXPECT_EQ(cams[2], &c);
    // With no tagged camera, the main one is the first in the list, the lowest depth.
    EXPECT_EQ(Camera::Main(), &b);
    c.Owner().SetTag("MainCamera");
    // The tag outranks depth, though C is drawn last.
    EXPECT_EQ(Camera::Main(), &c);
    c.SetEnabled(false);
    EXPECT_EQ(RenderPipeline::Get().Cameras().size(), 2u);
    // C still has its tag, but a disabled camera leaves the list, so the choice falls back to the
    // lowest depth.
    EXPECT_EQ(Camera::Main(), &b);
}

}  // namespace
}  // namespace engine::test
