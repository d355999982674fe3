#include "vehicles/FollowSystem.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/GameLayers.hpp"

namespace {
/// The slow speed lies this far below the fast one; between them the tools keep what they had.
constexpr float kSlowBelow = 3.0f;
/// The zoom target when slow on the ground lies this far below the fast one; in the air 1 above.
constexpr float kSlowZoomLess = 4.0f;
constexpr float kAirZoomMore = 1.0f;
}  // namespace

void FollowSystem::Values::Bind(engine::SceneObject& target, engine::Camera& camera) {
    player = target;
    body_ = target.GetComponent<engine::Rigidbody2D>();
    MainCamera = camera;
}

float FollowSystem::Values::Speed() const {
    const engine::Rigidbody2D* b = body_.Get();
    return b ? b->Velocity().Length() : 0.0f;
}

bool FollowSystem::Values::Airborne() const {
    const engine::SceneObject* p = player.Get();
    if (!p) return false;
    const engine::Vec2 from = p->GetTransform().Position().xy();
    return !engine::Physics2D::Linecast(from, {from.x, from.y - JumpHeight},
                                        engine::Layers::Bit(GameLayers::Ground()));
}

void FollowSystem::Zoom::Start(engine::SceneObject& target, engine::Camera& camera) {
    Bind(target, camera);
    // The target starts at the camera's own size, so a car between the slow and the fast speed at
    // the start keeps the view instead of shrinking it toward 0.
    currentZoom = camera.orthographicSize;
    Enabled = true;
}

void FollowSystem::Zoom::ZoomTool() {
    engine::Camera* camera = MainCamera.Get();
    if (!player || !camera || !Enabled) return;
    const float speed = Speed();
    const bool air = Airborne();
    if (speed > ActivateSpeed) currentZoom = ZoomOnSpeed;
    if (speed < ActivateSpeed - kSlowBelow && !air) currentZoom = ZoomOnSpeed - kSlowZoomLess;
    if (air) currentZoom = ZoomOnSpeed + kAirZoomMore;
    const float rate = engine::Clamp01(CameraMoveSpeedZoom * engine::Time::DeltaTime());
    camera->orthographicSize += (currentZoom - camera->orthographicSize) * rate;
}

void FollowSystem::Offset::Start(engine::SceneObject& target, engine::Camera& camera) {
    Bind(target, camera);
    if (MinYDistance > MaxYDistance) {
        MinYDistance = 0.5f;
        MaxYDistance = 0.5f;
    }
    yOffset = target.GetTransform().Position().y;
    Enabled = true;
}

void FollowSystem::Offset::OffsetTool() {
    engine::Camera* camera = MainCamera.Get();
    const engine::SceneObject* p = player.Get();
    if (!p || !camera || !Enabled) return;
    const engine::Vec3 at = p->GetTransform().Position();
    const engine::Vec3 cam = camera->GetTransform().Position();
    const float speed = Speed();
    const float rate = engine::Clamp01(engine::Time::DeltaTime());
    // Points of the view as parts of its width and height from the lower left, with the camera
    // where it stands this frame.
    if (speed > ActivateSpeed) {
        const float look = std::fabs(camera->ViewportToWorldPoint({0.5f * xOffsetMax, 0.0f}).x - cam.x);
        xOffset += (look - xOffset) * rate;
        const float top = camera->ViewportToWorldPoint({0.0f, MaxYDistance}).y;
        if (at.y > top) yOffset = at.y - (top - cam.y);
        const float bottom = camera->ViewportToWorldPoint({0.0f, MinYDistance}).y;
        if (at.y < bottom) yOffset = at.y - (bottom - cam.y);
    } else if (speed < ActivateSpeed - kSlowBelow) {
        xOffset += (0.0f - xOffset) * rate;
        yOffset += (at.y - yOffset) * rate;
    }
    targetX = at.x + xOffset;
    camera->GetTransform().SetPosition({targetX, yOffset, cam.z});
}

void CarFollow::StartFollow(engine::SceneObject& car) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    offset.Start(car, *camera);
    zoom.Start(car, *camera);
}

void CarFollow::Stop() {
    offset.Enabled = false;
    zoom.Enabled = false;
}

void CarFollow::LateUpdate() {
    if (engine::Time::TimeScale() == 0.0f) return;
    zoom.ZoomTool();
    offset.OffsetTool();
}

void CameraExample::Start() {
    engine::SceneObject* car = engine::FindWithTag("CarMain");
    engine::Camera* camera = engine::Camera::Main();
    if (!car || !camera) return;
    offset.Start(*car, *camera);
    zoom.Start(*car, *camera);
}
