#include "vehicles/CarRespawner.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

/// Start of the two ground probes above the car, and 1 unit to each side of it.
constexpr float kProbeAbove = 10.0f;
constexpr float kProbeSide = 1.0f;
/// A car that fell through the ground probes again from this far above, so it finds the surface.
constexpr float kFarAbove = 1000.0f;
/// Depth of the colliders the reach test sees.
constexpr float kDepth = 10.0f;
/// A half blink lasts 1 / 2.5 seconds.
constexpr float kBlinkRate = 2.5f;

/// Every object of the subtree, inactive ones included, the root first.
void Walk(engine::SceneObject& obj, std::vector<engine::SceneObject*>& out) {
    out.push_back(&obj);
    for (engine::Transform* child : obj.GetTransform().Children()) Walk(child->Object(), out);
}

struct Probe {
    engine::RaycastHit2D a;
    engine::RaycastHit2D b;
};

Probe CastDown(engine::Vec2 at, float from) {
    const engine::QueryFilter ground(engine::Layers::Bit(GameLayers::Ground()));
    const engine::Vec2 down{0.0f, -1.0f};
    return {
        engine::Physics2D::Raycast({at.x - kProbeSide, from}, down, engine::Physics2D::kInfinity, ground),
        engine::Physics2D::Raycast({at.x + kProbeSide, from}, down, engine::Physics2D::kInfinity, ground)};
}

}  // namespace

void CarRespawner::Awake() {
    layerCast = engine::Layers::Bit(GameLayers::EnemyCar()) | engine::Layers::Bit(GameLayers::Objects());
}

void CarRespawner::CheckLayers() {
    std::vector<engine::SceneObject*> parts;
    Walk(Owner(), parts);
    for (engine::SceneObject* part : parts) {
        const bool known = std::any_of(startLayers.begin(), startLayers.end(),
                                       [&](const auto& entry) { return entry.first.Get() == part; });
        if (!known) startLayers.emplace_back(*part, part->Layer());
    }
    std::vector<engine::SpriteRenderer*> sprites;
    Owner().GetComponentsInChildren(sprites, true);
    Sprites.assign(sprites.begin(), sprites.end());
    SetEnabled(false);
}

void CarRespawner::Respawn() {
    dt = timeToCanAppear;
    const int protectedLayer = GameLayers::CarRespawn();
    for (const auto& [part, layer] : startLayers) {
        if (engine::SceneObject* p = part.Get()) p->SetLayer(protectedLayer);
    }
    ToGround();
    Owner().SetActive(true);
    SetEnabled(true);
    StopAllCoroutines();
    StartCoroutine(Protect());
    StartCoroutine(Blink());
}

void CarRespawner::ToGround() {
    engine::Transform& car = GetTransform();
    const engine::Vec3 at = car.Position();
    Probe probe = CastDown(at.xy(), at.y + kProbeAbove);
    if (!probe.a && !probe.b) probe = CastDown(at.xy(), at.y + kFarAbove);
    if (!probe.a && !probe.b) {
        // No ground under the car at all: it stays where it is, upright, rather than being sent to
        // the point (0, 0) a missing hit would report.
        engine::Debug::LogWarning("CarRespawner: no ground under the car at x " + std::to_string(at.x) +
                                  "; it keeps its height");
        car.SetRotation(0.0f);
        return;
    }
    if (!probe.a || !probe.b) {
        // One probe over a gap: its height, level.
        const engine::RaycastHit2D& hit = probe.a ? probe.a : probe.b;
        car.SetPositionAndRotation({at.x, hit.point.y + kAboveGround, at.z}, 0.0f);
        return;
    }
    const engine::Vec2 a = probe.a.point;
    const engine::Vec2 b = probe.b.point;
    const engine::Vec2 v = b - a;
    const float length = v.Length();
    // The unsigned angle between v and +x; a slope falling to the right turns the car clockwise.
    const float angle =
        length < 1e-15f ? 0.0f : std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * engine::kRad2Deg;
    car.SetPositionAndRotation({at.x, std::max(a.y, b.y) + kAboveGround, at.z},
                               b.y >= a.y ? angle : 360.0f - angle);
}

void CarRespawner::ReturnToNormalState() {
    for (const auto& [part, layer] : startLayers) {
        if (engine::SceneObject* p = part.Get()) p->SetLayer(layer);
    }
}

bool CarRespawner::AnyCollisionWithCar() {
    const engine::QueryFilter filter(layerCast, {-kDepth, kDepth});
    return engine::Physics2D::OverlapCircleAll(GetTransform().Position().xy(), kReach, colliders, filter) > 0;
}

engine::Routine CarRespawner::Protect() {
    // A routine, not a step hook: the engine gives a component switched on again its step hooks
    // only after its next first-run point, and the protection counts from the very next step.
    while (Enabled()) {
        co_await engine::WaitFixedStep();
        if (!Enabled()) co_return;
        dt -= engine::Time::DeltaTime();
        if (dt < 0.0f && !AnyCollisionWithCar()) {
            ReturnToNormalState();
            SetEnabled(false);
        }
    }
}

void CarRespawner::Paint(float alpha) const {
    for (const auto& ref : Sprites) {
        if (engine::SpriteRenderer* s = ref.Get()) s->color = {1.0f, 1.0f, 1.0f, alpha};
    }
}

engine::Routine CarRespawner::Blink() {
    // Each pass is one half blink; the end of the protection is tested at the start of each.
    while (dt > 0.0f || AnyCollisionWithCar()) {
        const float from = toAlpha ? 1.0f : 0.0f;
        const float to = toAlpha ? 0.0f : 1.0f;
        for (float t = 0.0f; t < 1.0f;) {
            t += engine::Time::DeltaTime() * kBlinkRate;
            Paint(engine::Lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
            co_await engine::NextFrame();
        }
        toAlpha = !toAlpha;
    }
    Paint(1.0f);
    co_await engine::NextFrame();
}
