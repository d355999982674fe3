// The sandbox's test car driving headless, and the debug drawing on a software display.

#include <SDL.h>

#include <cmath>

#include "PhysicsTest.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PhysicsDebugDraw.hpp"

namespace engine::test {
namespace {

// Drives the sandbox scene's car for twelve simulated seconds, then checks the physics debug
// drawing by reading back single pixels. The driving test uses the plain engine fixture, without
// the physics tests' layer table, and must register the scene before loading it. The drawing test
// makes a headless display current, renders a frame for each pixel it reads, and compares the
// colour with the sky's.
TEST_F(EngineTest, SandboxCarDrivesAcrossTheHills) {
    RegisterPhysicsSandbox(eng_.Scenes());
    ASSERT_TRUE(eng_.Scenes().Load("PhysicsSandbox"));
    Frames(1);
    SceneObject* car = eng_.Find("TestCar", false);
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<Rigidbody2D>();
    const int errors = Debug::Count(LogType::Error);
    float lastX = body->Position().x;
    // Checking each second shows when the car got stuck. These checks alone prove only 12 * 2 = 24
    // units of travel, so the final position is tested separately.
    for (int second = 1; second <= 12; ++second) {
        Frames(60);
        const Vec2 p = body->Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GT(p.x, lastX + 2.0f) << "after " << second << " s";  // moving on at least 2 units/s
        lastX = p.x;
    }
    EXPECT_GT(lastX, 60.0f);
    EXPECT_LT(body->Velocity().Length(), 20.0f);      // far below Box2D's cap of 100 units/s
    EXPECT_EQ(Debug::Count(LogType::Error), errors);  // no bad numbers, no fall through the ground
}

TEST_F(PhysicsTest, DebugDrawingShowsShapesThroughTheCamera) {
    auto display = Display::CreateHeadless(320, 180);
    Display::SetCurrent(display.get());
    SceneObject& cam = eng_.CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<Camera>().orthographicSize = 5.0f;  // 18 pixels per unit
    SceneObject& box = eng_.CreateObject("Box");
    box.GetTransform().SetPosition({3.0f, 0.0f});
    box.AddComponent<BoxCollider2D>().SetSize({2.0f, 2.0f});

    // Renders a whole frame before reading, so each call shows the components as they are at that
    // moment.
    auto pixel = [&](int x, int y) {
        display->Clear();
        eng_.Frame(1.0 / 60.0);
        Uint8 rgba[4] = {};
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(display->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return SDL_Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    };
    const auto isSky = [](SDL_Color c) {
        return std::abs(c.r - 135) <= 2 && std::abs(c.g - 207) <= 2 && std::abs(c.b - 235) <= 2;
    };
    // The box's centre, three units right of the screen's middle: 160 + 54 = 214. The box covers
    // about 196 to 232, so the pixel is well inside it and an outline alone would not colour it.
    const int boxX = 160 + 3 * 18;
    EXPECT_TRUE(isSky(pixel(boxX, 90)));  // off until asked for
    auto& debugDraw = eng_.CreateObject("debug").AddComponent<PhysicsDebugDraw>();
    EXPECT_FALSE(isSky(pixel(boxX, 90)));
    // The mirrored point, x = 106, has no shape and must stay sky.
    EXPECT_TRUE(isSky(pixel(160 - 3 * 18, 90)));
    debugDraw.SetEnabled(false);
    EXPECT_TRUE(isSky(pixel(boxX, 90)));
    // The display is a local that dies with this test, so the current pointer is cleared first and
    // does not dangle.
    Display::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine::test
