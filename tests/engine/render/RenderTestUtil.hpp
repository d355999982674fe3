#pragma once
// A headless engine with a small software display made current, and pixel reads of what it drew.

#include <SDL.h>

#include <memory>

#include "../TestEngine.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Camera.hpp"

namespace engine::test {

/// An engine drawing on a 320x180 headless display; one camera shows 4.5 units above and below
/// its centre at the origin (20 pixels per unit).
class DrawTest : public EngineTest {
protected:
    static constexpr int kW = 320;
    static constexpr int kH = 180;

    std::unique_ptr<Display> display_ = Display::CreateHeadless(kW, kH);

    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        Display::SetCurrent(display_.get());
    }
    void TearDown() override { Display::SetCurrent(nullptr); }

    Camera& MakeCamera(float size = 4.5f) {
        auto& cam = eng_.CreateObject("Camera").AddComponent<Camera>();
        cam.orthographicSize = size;
        return cam;
    }

    /// Clears, runs one frame and flushes the drawing, as the app does.
    void DrawFrame() {
        display_->Clear();
        Frames(1);
        SDL_RenderFlush(display_->Renderer());
    }

    /// The colour at a pixel of the last frame.
    SDL_Color Pixel(int x, int y) const {
        Uint8 bytes[4] = {0, 0, 0, 0};  // RGBA32 is R, G, B, A in memory order
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(display_->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, bytes, 4);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
};

}  // namespace engine::test
