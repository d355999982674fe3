#pragma once
// A world camera: an orthographic view centred on its object, drawn into a viewport of the screen.

#include <cstdint>
#include <optional>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

/// An orthographic camera. Its view is centred on its object's world position; `orthographicSize`
/// is half the view's height in world units, divided by `zoom`. Screen coordinates are pixels with
/// the origin at the top left of the screen, y down.
class Camera : public Component {
public:
    /// Half the visible height in world units at zoom 1.
    float orthographicSize = 5.0f;
    /// Magnification: 2 shows half as much of the world.
    float zoom = 1.0f;
    /// Cameras draw from the lowest depth up.
    float depth = 0.0f;
    /// The part of the screen drawn into, in pixels; a width or height of 0 or less means the
    /// whole screen.
    Rect viewport{};
    /// When set, the viewport is filled with `background` before the camera draws.
    bool clearViewport = false;
    Color background{0.53f, 0.81f, 0.92f, 1.0f};
    /// Physics layers (bit per layer) whose objects this camera shows.
    std::uint32_t cullingMask = 0xffffffffu;

    /// With an order, the camera draws among the screen passes at that order, over the canvases of
    /// lower orders (a car shown in a window of a screen), instead of before every canvas; such a
    /// camera is never the main one. Without, it draws with the world cameras.
    void SetScreenOrder(std::optional<int> order);
    std::optional<int> ScreenOrder() const { return screenOrder_; }

    /// The enabled camera tagged "MainCamera", else the world camera of lowest depth; null when none.
    static Camera* Main();
    /// A new object "Main Camera" tagged "MainCamera" at `at`, with a camera of this half-height.
    static Camera& CreateMain(Vec3 at, float orthographicSize);

    void OnEnable() override;
    void OnDisable() override;

    /// The viewport actually used, in pixels (the full screen when none is set).
    Rect PixelRect() const;
    /// Half the visible height in world units, zoom included.
    float HalfHeight() const;
    /// Width over height of the viewport.
    float Aspect() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    /// The visible world rectangle (lower-left corner and size).
    Rect WorldRect() const;
    /// World point to screen pixels; z passes through.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels to a world point; z passes through.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World point to a viewport point (0..1 across the viewport, y up); z passes through.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;

private:
    Vec2 Centre() const;

    void AddScreenPass();
    void RemoveScreenPass();

    /// The screen pass a camera registered; a copy (a cloned camera) registers its own.
    struct PassId {
        std::uint64_t id = 0;
        PassId() = default;
        PassId(const PassId&) {}
        PassId& operator=(const PassId&) { return *this; }
    };

    std::optional<int> screenOrder_;
    PassId screenPass_;
};

}  // namespace engine
