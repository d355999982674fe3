#pragma once
// A headless 1280x720 engine for the debug panel's tests: frames run as the app runs them (input
// applied first, screen cleared, frame drawn), with helpers to put fingers on the screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/Log.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"

namespace debug_test {

class PanelFixture : public engine::test::EngineTest {
protected:
    static constexpr int kW = 1280;
    static constexpr int kH = 720;

    std::unique_ptr<engine::Display> display_ = engine::Display::CreateHeadless(kW, kH);

    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        engine::Display::SetCurrent(display_.get());
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Display::SetCurrent(nullptr);
    }

    void Step(int n = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            display_->Clear();
            eng_.Frame(dt);
            SDL_RenderFlush(display_->Renderer());
        }
    }

    /// A finger down at a point and up on the next frame.
    void Tap(float x, float y) {
        engine::Input::FingerDown(0, {x, y});
        Step();
        engine::Input::FingerUp(0, {x, y});
        Step();
    }

    /// Fingers `ids` go down at `from` (one point each), then move together by `dy` pixels
    /// (y down) over `frames` frames; they stay down.
    void DragDown(const std::vector<int>& ids, float x0, float y0, float dy, int frames = 6) {
        for (std::size_t i = 0; i < ids.size(); ++i) engine::Input::FingerDown(ids[i], {x0 + 60.0f * i, y0});
        Step();
        MoveBy(ids, x0, y0, dy, frames);
    }
    /// Fingers already down at (x0 + 60 i, y0) move by `dy` over `frames` frames.
    void MoveBy(const std::vector<int>& ids, float x0, float y0, float dy, int frames = 6) {
        for (int f = 1; f <= frames; ++f) {
            const float y = y0 + dy * static_cast<float>(f) / static_cast<float>(frames);
            for (std::size_t i = 0; i < ids.size(); ++i)
                engine::Input::FingerMove(ids[i], {x0 + 60.0f * i, y});
            Step();
        }
    }
    void LiftAll() {
        engine::Input::CancelAllFingers();
        Step(2);
    }
};

}  // namespace debug_test
