#pragma once
// A headless engine with a screen, for tests that drive the game's windows as a player would:
// frames with fresh input, widgets found by name, taps on their centres and Back presses.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/RectTransform.hpp"

namespace services::test {

class ScreenTest : public engine::test::EngineTest {
protected:
    explicit ScreenTest(int width = 1280, int height = 720)
        : display_(engine::Display::CreateHeadless(width, height)) {}

    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        engine::Display::SetCurrent(display_.get());
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Display::SetCurrent(nullptr);
    }

    /// Frames as the app runs them, input first.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            Frames();
        }
    }
    /// An object by name, active or not.
    engine::SceneObject* Object(const std::string& name) const { return eng_.Find(name, true); }
    bool Shown(const std::string& name) const {
        const engine::SceneObject* o = Object(name);
        return o != nullptr && o->ActiveInHierarchy();
    }
    /// The screen centre of a named widget; a test failure when it has none.
    engine::Vec2 CentreOf(const std::string& name) const {
        const engine::SceneObject* o = Object(name);
        EXPECT_NE(o, nullptr) << name;
        const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        const std::optional<engine::Vec2> c = rt ? rt->ScreenCenter() : std::nullopt;
        EXPECT_TRUE(c.has_value()) << name;
        return c.value_or(engine::Vec2{});
    }
    /// Finger down for a frame, then up for a frame.
    void Tap(engine::Vec2 p) {
        engine::Input::FingerDown(0, p);
        Step();
        engine::Input::FingerUp(0, p);
        Step();
    }
    void Tap(const std::string& name) { Tap(CentreOf(name)); }
    /// The Back key down for a frame, then up.
    void PressBack() {
        engine::Input::KeyDown(engine::Key::Back);
        Step();
        engine::Input::KeyUp(engine::Key::Back);
        Step();
    }

    std::unique_ptr<engine::Display> display_;
};

}  // namespace services::test
