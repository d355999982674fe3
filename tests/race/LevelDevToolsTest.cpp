// The level developer tools on a headless 1280x720 screen: the parallax camera tools stepping
// through the locations and zooming by pinch, the viewport fitted between two points, and the
// level-pack panel's checks.

#include <gtest/gtest.h>

#include <fstream>

#include "core/Game.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/net/Reachability.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Text.hpp"
#include "race/RaceFixture.hpp"
#include "race/dev/LevelDevTools.hpp"
#include "race/level/ParallaxSystem.hpp"
#include "race/level/ParallaxTemplates.hpp"

namespace {

using engine::Vec2;

// Runs each developer tool as a component in a small scene, feeding it finger events in screen
// pixels and reading the result from the camera, the labels or the tool's own fields. The current
// display, the input state and the connection check are global, so TearDown clears them before the
// base fixture goes down. Tests change input or fields first and then call Step, which opens an
// input frame before running the engine's.
class DevToolsTest : public race::test::RaceTest {
protected:
    // The fixture owns the display, while SetCurrent gets a bare pointer; TearDown must clear that
    // pointer before this member is destroyed.
    std::unique_ptr<engine::Display> display_ = engine::Display::CreateHeadless(1280, 720);
    engine::Camera* camera_ = nullptr;

    void SetUp() override {
        RaceTest::SetUp();
        engine::Display::SetCurrent(display_.get());
        engine::Input::Reset();
        parallax_templates::Register(eng_.GetTemplates());
        camera_ = &MakeCamera(0.0f, 0.0f);
    }
    void TearDown() override {
        engine::net::SetConnectionCheck(nullptr);
        engine::Input::Reset();
        engine::Display::SetCurrent(nullptr);
        RaceTest::TearDown();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            Frames();
        }
    }
    /// The location of the background on the camera; 0 without one, -1 with more than one.
    int Shown() const {
        std::vector<ParallaxSystem*> systems;
        camera_->Owner().GetComponentsInChildren<ParallaxSystem>(systems, true);
        int live = 0, location = 0;
        for (ParallaxSystem* s : systems) {
            // A replaced background can still hang on the camera while it is being destroyed.
            // Counting it would turn a normal switch from 1 to 2 into the -1 answer.
            if (s->IsDestroying()) continue;
            ++live;
            location = s->location;
        }
        return live > 1 ? -1 : location;
    }
};

TEST_F(DevToolsTest, TextParallaxStepsThroughTheFourLocationsByItsButton) {
    auto& tool = camera_->Owner().AddComponent<TextParallax>();
    Step(2);
    EXPECT_EQ(Shown(), 0);
    std::vector<int> seen;
    // Five taps for four locations, so the last one proves the wrap from 4 back to 1.
    for (int i = 0; i < 5; ++i) {
        engine::Input::FingerDown(0, {85.0f, 85.0f});
        Step();
        engine::Input::FingerUp(0, {85.0f, 85.0f});
        Step(2);
        seen.push_back(tool.i);
        // This also proves the previous background is gone, since two live ones would give -1.
        EXPECT_EQ(Shown(), tool.i);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST_F(DevToolsTest, APinchSpreadingTenUnitsShrinksTheViewByOneWithinItsLimits) {
    auto& tool = camera_->Owner().AddComponent<TextParallax>();
    Step();
    // Fingers from x0 and x1 apart to x0 and x2, in pixels; the size right after the move.
    const auto pinch = [&](float x0, float x1, float x2) {
        engine::Input::FingerDown(0, {x0, 360.0f});
        engine::Input::FingerDown(1, {x1, 360.0f});
        // The fingers rest for one step before the move, so the tool sees the starting distance x1
        // - x0 to measure the spread against.
        Step();
        engine::Input::FingerMove(1, {x2, 360.0f});
        Step();
        const float size = camera_->orthographicSize;
        engine::Input::FingerUp(0, {x0, 360.0f});
        engine::Input::FingerUp(1, {x2, 360.0f});
        Step(2);
        return size;
    };
    // 30 pixels a unit at size 12: 300 pixels more between the fingers is 10 units.
    EXPECT_NEAR(pinch(600.0f, 680.0f, 980.0f), 11.0f, 1e-3f);
    EXPECT_FALSE(tool.doubletouch);
    EXPECT_FLOAT_EQ(tool.startsize, camera_->orthographicSize);
    // At size 6 a unit is 720 / 12 = 60 pixels. The fingers spread from 100 to 1150 pixels, 17.5
    // units, which would give 6 - 1.75 = 4.25; the lower limit holds it at 5.
    camera_->orthographicSize = 6.0f;
    Step();
    EXPECT_FLOAT_EQ(pinch(100.0f, 200.0f, 1250.0f), 5.0f);
    // At size 48 a unit is 7.5 pixels. Closing from 1080 to 40 pixels is about 138.7 units, which
    // would give nearly 61.9; the upper limit holds it at 50.
    camera_->orthographicSize = 48.0f;
    Step();
    EXPECT_FLOAT_EQ(pinch(100.0f, 1180.0f, 140.0f), 50.0f);
}

TEST_F(DevToolsTest, CameraControllerShowsAnyLocationAndKeepsItForTextThatIsNoNumber) {
    race::test::LogLines log;
    auto& tool = camera_->Owner().AddComponent<CameraController>();
    Step();
    tool.locnums = "5";
    tool.SetLocation();
    Step();
    EXPECT_EQ(Shown(), 5);
    tool.locnums = "two";
    tool.SetLocation();
    Step();
    EXPECT_EQ(tool.locnum, 5);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(log.Count("is not a whole number"), 1);
    // A number without a location of its own falls back to location 1, unlike unreadable text,
    // which keeps the current one.
    tool.locnums = "9";
    tool.SetLocation();
    Step();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(DevToolsTest, TheSecondCameraSpansTheScreenRectangleBetweenTwoPoints) {
    engine::SceneObject& second = eng_.CreateObject("Second");
    auto& cam2 = second.AddComponent<engine::Camera>();
    cam2.depth = 1.0f;
    engine::SceneObject& a = eng_.CreateObject("p1");
    engine::SceneObject& b = eng_.CreateObject("p2");
    a.GetTransform().SetPosition({-4.0f, -3.0f, 0.0f});
    b.GetTransform().SetPosition({6.0f, 2.0f, 0.0f});
    auto& tool = eng_.CreateObject("Tool").AddComponent<TestViewportRect>();
    tool.secondCamera = &cam2;
    tool.p1 = &a;
    tool.p2 = &b;
    Step();
    // The main camera's size 12 is half its height, so 24 units fill 720 pixels, 30 to a unit.
    // Viewport y runs down from the top, so the higher point p2 sets it: 360 - 2 * 30 = 300. The
    // whole rectangle is 520, 300, 300 by 150.
    const float ppu = 720.0f / 24.0f;
    EXPECT_NEAR(cam2.viewport.x, 640.0f - 4.0f * ppu, 0.01f);
    EXPECT_NEAR(cam2.viewport.y, 360.0f - 2.0f * ppu, 0.01f);
    EXPECT_NEAR(cam2.viewport.w, 10.0f * ppu, 0.01f);
    EXPECT_NEAR(cam2.viewport.h, 5.0f * ppu, 0.01f);
}

TEST_F(DevToolsTest, ThePackPanelTellsNoNetworkAndChecksTheLocalPacks) {
    engine::net::SetConnectionCheck([] { return false; });
    engine::SceneObject& obj = eng_.CreateObject("Panel");
    auto& label = eng_.CreateObject("Label").AddComponent<engine::Text>("Level packs");
    auto& panel = obj.AddComponent<DataUpdater>();
    panel.label = &label;
    Step();
    EXPECT_EQ(label.GetText(), DataUpdater::kNoNet);

    // old starts as true, so the false below can come from nowhere but the callback, which without
    // a network runs before isOldData returns.
    bool answered = false, old = true;
    panel.isOldData([&](bool v) { answered = true, old = v; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(old);

    EXPECT_FALSE(panel.hasData());
    // Both pack files must exist before hasData agrees. The temporary stream closes at the end of
    // its statement, so the file is on disk for the next check.
    std::ofstream(DataUpdater::PackFile(1)) << "pack";
    EXPECT_FALSE(panel.hasData());
    std::ofstream(DataUpdater::PackFile(2)) << "pack";
    EXPECT_TRUE(panel.hasData());

    // With a network but no server set, every request fails and nothing counts as newer.
    engine::net::SetConnectionCheck([] { return true; });
    // Both flags are set back so the first answer cannot pass for the second, which is given a few
    // frames to arrive.
    answered = false;
    old = true;
    panel.isOldData([&](bool v) { answered = true, old = v; });
    Step(3);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(old);
    EXPECT_EQ(DataUpdater::PackUrl(1), "");

    panel.UpdateData();
    EXPECT_EQ(Game::instance().nextLev, "DebugScene");
}

}  // namespace
