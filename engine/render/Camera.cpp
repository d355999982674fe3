/*
 * Maps between world units and screen pixels for an orthographic view, and keeps the camera
 * registered with the render pipeline while it is enabled. The conversions all build on PixelRect
 * and HalfHeight, which are worked out anew on each call, so a change to the size, zoom or
 * viewport fields takes effect at once. A camera with a screen order also holds a screen pass,
 * whose id is kept so that disabling the camera or changing the order can remove it.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine {

Camera* Camera::Main() {
    const auto& cams = RenderPipeline::Get().Cameras();
    for (Camera* c : cams) {
        if (c->Owner().CompareTag("MainCamera")) return c;
    }
    // Without a tagged camera, the first one in the pipeline's list that has no screen order is
    // taken, so the result depends on that list's order.
    for (Camera* c : cams) {
        if (!c->ScreenOrder()) return c;
    }
    return nullptr;
}

Camera& Camera::CreateMain(Vec3 at, float orthographicSize) {
    SceneObject& obj = CreateObject("Main Camera");
    obj.SetTag("MainCamera");
    obj.GetTransform().SetPosition(at);
    Camera& camera = obj.AddComponent<Camera>();
    camera.orthographicSize = orthographicSize;
    return camera;
}

void Camera::OnEnable() {
    RenderPipeline::Get().AddCamera(*this);
    AddScreenPass();
}

void Camera::OnDisable() {
    RenderPipeline::Get().RemoveCamera(*this);
    RemoveScreenPass();
}

void Camera::SetScreenOrder(std::optional<int> order) {
    screenOrder_ = order;
    // The old pass must go first, because AddScreenPass does nothing while an id is held and the
    // new order would be ignored. A disabled camera only stores the order; OnEnable registers the
    // pass later.
    RemoveScreenPass();
    if (IsActiveAndEnabled()) AddScreenPass();
}

void Camera::AddScreenPass() {
    if (!screenOrder_ || screenPass_.id != 0) return;
    // Removed again when the camera is disabled, so the pass never outlives it.
    screenPass_.id = RenderPipeline::Get().AddScreenPass(
        *screenOrder_, [this](SDL_Renderer& r) { RenderPipeline::Get().DrawScreenCamera(r, *this); });
}

void Camera::RemoveScreenPass() {
    if (screenPass_.id != 0) RenderPipeline::Get().RemoveScreenPass(screenPass_.id);
    screenPass_.id = 0;
}

Rect Camera::PixelRect() const {
    const float sw = static_cast<float>(RenderPipeline::ScreenWidth());
    const float sh = static_cast<float>(RenderPipeline::ScreenHeight());
    if (viewport.w <= 0.0f || viewport.h <= 0.0f) return {0.0f, 0.0f, sw, sh};
    // Clamps the edges, not the size: x -100 with width 300 becomes x 0 with width 200. A viewport
    // wholly off the screen ends with zero width or height.
    const float x0 = std::clamp(viewport.x, 0.0f, sw);
    const float y0 = std::clamp(viewport.y, 0.0f, sh);
    const float x1 = std::clamp(viewport.x + viewport.w, 0.0f, sw);
    const float y1 = std::clamp(viewport.y + viewport.h, 0.0f, sh);
    return {x0, y0, x1 - x0, y1 - y0};
}

float Camera::HalfHeight() const {
    // A zoom or size of 0 or less counts as 1, so the result stays positive and PixelsPerUnit can
    // divide by it. Size 5 at zoom 2 gives 2.5.
    const float z = zoom > 0.0f ? zoom : 1.0f;
    const float size = orthographicSize > 0.0f ? orthographicSize : 1.0f;
    return size / z;
}

float Camera::Aspect() const {
    const Rect px = PixelRect();
    return px.h > 0.0f ? px.w / px.h : 1.0f;
}

float Camera::PixelsPerUnit() const {
    const Rect px = PixelRect();
    return px.h > 0.0f ? px.h / (2.0f * HalfHeight()) : 1.0f;
}

Vec2 Camera::Centre() const {
    return GetTransform().Position().xy();
}

Rect Camera::WorldRect() const {
    const float hh = HalfHeight();
    const float hw = hh * Aspect();
    const Vec2 c = Centre();
    return {c.x - hw, c.y - hh, 2.0f * hw, 2.0f * hh};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect px = PixelRect();
    const float ppu = PixelsPerUnit();
    const Vec2 c = Centre();
    // World y grows upwards and screen y downwards, hence the minus. On a full 1280x720 screen
    // with half-height 5 (72 pixels per unit) and the centre at 0,0, world (1, 2) lands on pixel
    // (712, 216).
    return {px.x + px.w * 0.5f + (world.x - c.x) * ppu, px.y + px.h * 0.5f - (world.y - c.y) * ppu, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect px = PixelRect();
    const float ppu = PixelsPerUnit();
    const Vec2 c = Centre();
    return {c.x + (screen.x - px.x - px.w * 0.5f) / ppu, c.y - (screen.y - px.y - px.h * 0.5f) / ppu,
            screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Rect r = WorldRect();
    return {(world.x - r.x) / r.w, (world.y - r.y) / r.h, world.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Rect r = WorldRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

}  // namespace engine
