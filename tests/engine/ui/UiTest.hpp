#pragma once
// A headless engine drawing on a small software display, with helpers to build widgets, touch the
// screen as a player would, and read pixels back.

#include <SDL.h>

#include <memory>
#include <string>

#include "../TestEngine.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::test {

class UiTest : public EngineTest {
protected:
    static constexpr int kW = 200;
    static constexpr int kH = 100;

    std::unique_ptr<Display> display_ = Display::CreateHeadless(kW, kH);

    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        Display::SetCurrent(display_.get());
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Display::SetCurrent(nullptr);
    }

    /// A canvas with one canvas unit per pixel.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        Canvas& c = eng_.CreateObject(name).AddComponent<Canvas>();
        c.scaleMode = CanvasScaleMode::ConstantPixelSize;
        c.SetSortOrder(order);
        return c;
    }

    /// A widget under `parent` with both anchors at `anchor` (canvas units, from the lower left).
    SceneObject& MakeWidget(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size,
                            Vec2 position = {}) {
        SceneObject& o = eng_.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().SetFixed(anchor, size, position);
        return o;
    }

    /// A plain-colour image widget.
    Image& MakeImage(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 position = {}) {
        return MakeWidget(name, parent, anchor, size, position).AddComponent<Image>();
    }

    /// Runs a frame as the app does: input applied, screen cleared, frame drawn.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            display_->Clear();
            eng_.Frame(1.0 / 60.0);
            SDL_RenderFlush(display_->Renderer());
        }
    }

    /// Finger down at a point, up on the next frame.
    void Tap(Vec2 p, int finger = 0) {
        Input::FingerDown(finger, p);
        Step();
        Input::FingerUp(finger, p);
        Step();
    }

    /// A finger pressed at `from`, moved in `steps` frames to `to`, released there.
    void Drag(Vec2 from, Vec2 to, int steps = 6, int finger = 0) {
        Input::FingerDown(finger, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Input::FingerMove(finger, from + (to - from) * t);
            Step();
        }
        Input::FingerUp(finger, to);
        Step();
    }

    SDL_Color Pixel(int x, int y) const {
        Uint8 bytes[4] = {0, 0, 0, 0};
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(display_->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, bytes, 4);
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    /// True when the pixel is (near) pure white, the colour test images use.
    bool White(int x, int y) const {
        const SDL_Color c = Pixel(x, y);
        return c.r > 245 && c.g > 245 && c.b > 245;
    }
};

}  // namespace engine::test
