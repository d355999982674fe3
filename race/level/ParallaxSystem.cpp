/*
 * Puts a location's background on the camera and scrolls it after each draw. Create hands over the
 * camera and location, which Start needs to instantiate the decor template, measure each layer and
 * place a second copy beside it. From then on AfterRender turns the camera's movement since
 * lastPosition into a shift of both copies. The measured reaches serve both the first placing and
 * the later wrapping, so the two must derive the layer width alike.
 */
#include "race/level/ParallaxSystem.hpp"

#include <cmath>
#include <string>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/Renderer.hpp"

using engine::SceneObject;
using engine::Vec3;

ParallaxSystem* ParallaxSystem::Create(engine::Transform& camera, int location) {
    SceneObject* obj = engine::Engine::Get().GetTemplates().Instantiate(kTemplate);
    ParallaxSystem* system = obj ? obj->GetComponent<ParallaxSystem>() : nullptr;
    if (!system) return nullptr;
    system->mainCameraTransform = &camera.Object();
    system->mainCamera = camera.Object().GetComponent<engine::Camera>();
    if (Progress::shop().endlessLevel) {
        system->location = kLocations;
    } else {
        // An unknown number falls back to 1 instead of clamping: 0 and 7 both give 1, while 5
        // stays 5.
        system->location = location >= 1 && location <= kLocations ? location : 1;
    }
    return system;
}

void ParallaxSystem::OnEnable() {
    // The pipeline hooks the draw first, so this runs after each drawn view.
    engine::RenderPipeline::Get();
    drawId_ = engine::Engine::Get().onDraw.Add(*this, [this] { AfterRender(); });
}

void ParallaxSystem::OnDisable() {
    engine::Engine::Get().onDraw.Remove(drawId_);
}

void ParallaxSystem::Start() {
    BuildLayers();
}

void ParallaxSystem::BuildLayers() {
    SceneObject* camera = mainCameraTransform.Get();
    if (!camera) return;
    engine::Transform& self = GetTransform();
    // Taking the camera's place before becoming its child makes the layers hang around the view's
    // centre and travel with it; AfterRender then only adds the lag.
    self.SetPosition(camera->GetTransform().Position());
    self.SetParent(&camera->GetTransform(), true);
    const std::string name = "decor_" + std::to_string(location);
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    if (!templates.Exists(name)) return;
    SceneObject* decor = templates.Instantiate(name, self.Position() + Vec3{0.0f, 0.0f, 10.0f}, 0.0f, &self);
    const ParallaxInformation* info = decor ? decor->GetComponent<ParallaxInformation>() : nullptr;
    if (!info) return;
    // The list is copied, so the reaches and second copies filled in below belong to this system
    // and leave the decor object's own list unchanged.
    LocationComponent = info->LocationComponent;
    for (DecorPart& part : LocationComponent) {
        Measure(part);
        AddCopy(part);
    }
}

// Takes the reaches from the renderers below the layer, relative to the layer's x. Two 40-unit
// tiles centred at -20 and 20 give distanceLeft -40 and distanceRight 40. Both start at 0, so left
// never ends above 0 nor right below it.
void ParallaxSystem::Measure(DecorPart& part) const {
    SceneObject* layer = part.Decor[0].Get();
    if (!layer) return;
    const float layerX = layer->GetTransform().Position().x;
    std::vector<engine::Renderer*> renderers;
    layer->GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (const engine::Renderer* r : renderers) {
        engine::Rect bounds;
        if (!r->WorldBounds(bounds)) continue;
        const float c = r->GetTransform().Position().x;
        const float hw = bounds.w * 0.5f;
        if (c <= layerX) part.distanceLeft = std::min(part.distanceLeft, c - hw - layerX);
        part.distanceRight = std::max(part.distanceRight, c + hw - layerX);
    }
}

void ParallaxSystem::AddCopy(DecorPart& part) const {
    SceneObject* layer = part.Decor[0].Get();
    if (!layer) return;
    engine::Transform& t = layer->GetTransform();
    SceneObject& copy = engine::Clone(*layer, t.Parent(), true);
    copy.GetTransform().SetLocalScale(t.LocalScale());
    const Vec3 at = t.Position();
    // With reaches of -40 and 40 the copy starts 80 to the right, its left edge touching the
    // original's right edge.
    copy.GetTransform().SetPosition({at.x + part.distanceRight + std::fabs(part.distanceLeft), at.y, 0.0f});
    part.Decor[1] = &copy;
}

void ParallaxSystem::AfterRender() {
    // lastPosition stays untouched while time stands still, so camera movement made meanwhile is
    // applied by the first call after it.
    if (engine::Time::TimeScale() == 0.0f) return;
    const SceneObject* cameraObj = mainCameraTransform.Get();
    const engine::Camera* camera = mainCamera.Get();
    if (!cameraObj || !camera) return;
    const Vec3 now = cameraObj->GetTransform().Position();
    speedX = now.x - lastPosition.x;
    speedY = now.y - lastPosition.y;
    lastPosition = now;
    const float screenLeft = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    const float screenRight =
        camera->ScreenToWorldPoint({static_cast<float>(engine::RenderPipeline::ScreenWidth()), 0.0f, 0.0f}).x;
    for (DecorPart& part : LocationComponent) {
        const std::size_t count = part.Decor.size();
        const float width = std::fabs(part.distanceLeft) + std::fabs(part.distanceRight);
        // For a camera step of 2 and a rate of 0.4 the layer is carried 2 along and pulled back
        // 0.8.
        const float slide = speedX * part.DecorSpeed.x;
        // Both copies slide first; a copy that left the screen then goes beside the other one
        // as it stands now, so the two stay exactly one width apart however often they wrap.
        for (const engine::Ref<SceneObject>& ref : part.Decor) {
            if (SceneObject* copy = ref.Get()) copy->GetTransform().Translate({-slide, 0.0f, 0.0f});
        }
        for (std::size_t k = 0; k < count; ++k) {
            SceneObject* copy = part.Decor[k].Get();
            const SceneObject* other = part.Decor[count - 1 - k].Get();
            if (!copy || !other || copy == other) continue;
            engine::Transform& t = copy->GetTransform();
            Vec3 p = t.Position();
            const float otherX = other->GetTransform().Position().x;
            if (screenLeft > p.x + part.distanceRight) {
                p = {otherX + width, p.y, 0.5f};
                t.SetPosition(p);
            }
            // This tests the place just set above. With width 80, a view from -10 to 30, the other
            // copy at 0 and this one at -80, it jumps to 80, is again out of view and returns to
            // -80.
            if (screenRight < p.x + part.distanceLeft) {
                p = {otherX - width, p.y, 0.5f};
                t.SetPosition(p);
            }
        }
    }
    for (DecorPart& part : LocationComponent) {
        for (const engine::Ref<SceneObject>& ref : part.Decor) {
            if (SceneObject* copy = ref.Get()) {
                Vec3 p = copy->GetTransform().Position();
                // Height only drifts and never wraps; both copies get the same shift and stay
                // level.
                p.y -= part.DecorSpeed.y * speedY;
                copy->GetTransform().SetPosition(p);
            }
        }
    }
}
