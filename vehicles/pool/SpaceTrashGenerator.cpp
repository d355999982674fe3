/*
 * Keeps a number of floating objects around a moving target and makes objects sway. Keep fills a
 * window Width wide, centred on the target, then each frame retires objects that have left it on
 * one side and adds new ones at the opposite edge, until the target is gone. Objects come from
 * Pool and are switched off when retired. SkyFloat works on its own: it turns a looping path into
 * a velocity, given to the body or applied directly.
 */
#include "vehicles/pool/SpaceTrashGenerator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"

namespace {

/// More objects than the defaults make, so a denser sky set on a generator still fits.
constexpr std::size_t kReservedObjects = 64;

}  // namespace

void SpaceTrashGenerator::Awake() {
    Objects.reserve(kReservedObjects);
}

void SpaceTrashGenerator::Target(engine::SceneObject* target) {
    _target = target;
    StartCoroutine(Keep());
}

int SpaceTrashGenerator::Count() const {
    if (Density <= 0.0f) return 0;
    // Density is the area per object, and the result is cut to a whole number: 100 x 20 at a
    // density of 150 gives 13.
    return static_cast<int>(Height * Width / Density);
}

engine::Routine SpaceTrashGenerator::Keep() {
    for (const auto& ref : Objects) {
        if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
    }
    Objects.clear();
    const engine::SceneObject* first = _target.Get();
    if (!first) co_return;
    const float startX = first->GetTransform().Position().x;
    for (int i = 0, n = Count(); i < n; ++i) {
        AddNewObject(startX + engine::Random::Range(-Width / 2.0f, Width / 2.0f),
                     StartHeight + engine::Random::Range(0.0f, Height));
    }
    const engine::QueryFilter ground(engine::Layers::Bit(GameLayers::Ground()));
    for (;;) {
        co_await engine::NextFrame{};
        const engine::SceneObject* target = _target.Get();
        if (!target) co_return;
        const float tx = target->GetTransform().Position().x;
        // An object retired here hands its place to the next one, which is looked at next frame;
        // its replacement joins the end of the list.
        for (std::size_t i = 0; i < Objects.size(); ++i) {
            engine::SceneObject* o = Objects[i].Get();
            if (!o) continue;
            const float x = o->GetTransform().Position().x;
            float side = 0.0f;
            // With the target at 100 and a Width of 60, an object at 69 is retired and its
            // replacement is placed at 130. The replacement joins the list this loop is still
            // walking, and as it lies exactly on the edge, the strict comparisons leave it alone.
            if (x < tx - Width / 2.0f) {
                side = 0.5f;  // fallen behind on the left: the new one goes ahead
            } else if (x > tx + Width / 2.0f) {
                side = -0.5f;
            } else {
                continue;
            }
            RemoveObject(o);
            vec = {tx + Width * side, kProbeHeight};
            hit = engine::Physics2D::Raycast(vec, {0.0f, -1.0f}, engine::Physics2D::kInfinity, ground);
            // Where the ray finds no ground, the height is counted from 0.
            const float groundY = hit ? hit.point.y : 0.0f;
            AddNewObject(vec.x, groundY + StartHeight + engine::Random::Range(0.0f, Height));
        }
    }
}

void SpaceTrashGenerator::AddNewObject(float x, float y) {
    tr = engine::Random::Range(1, 6);
    engine::SceneObject* o = Pool::Animate(static_cast<Pool::Trash>(tr), {x, y, 0.0f});
    if (!o) return;
    Objects.emplace_back(*o);
    // Set at each placement, so a copy used before does not bring its earlier health along.
    if (ObjectActor* actor = o->GetComponentInChildren<ObjectActor>(true)) actor->Health = kObstacleHealth;
}

void SpaceTrashGenerator::RemoveObject(engine::SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    const auto it = std::find(Objects.begin(), Objects.end(), engine::Ref<engine::SceneObject>(object));
    if (it != Objects.end()) Objects.erase(it);
}

void SpaceTrashGenerator::RefreshTrash() {
    const engine::SceneObject* target = _target.Get();
    if (!target) return;
    const float tx = target->GetTransform().Position().x;
    // Scatters the listed objects anew over the whole window. After a long jump of the target,
    // Keep alone would set every replacement at the same edge.
    for (const auto& ref : Objects) {
        engine::SceneObject* o = ref.Get();
        if (!o) continue;
        if (!o->ActiveSelf()) o->SetActive(true);
        o->GetTransform().SetPosition({engine::Random::Range(tx - Width / 2.0f, tx + Width / 2.0f),
                                       StartHeight + engine::Random::Range(0.0f, Height), 0.0f});
    }
}

void SkyFloat::Awake() {
    body_ = GetComponent<engine::Rigidbody2D>();
}

void SkyFloat::OnEnable() {
    // A random start keeps objects that are enabled together from swaying in step.
    phase_ = engine::Random::Range(0.0f, 2.0f * engine::kPi);
}

void SkyFloat::Update() {
    if (period <= 0.0f) return;
    const float dt = engine::Time::DeltaTime();
    const float omega = 2.0f * engine::kPi / period;
    // Both cosines below repeat after a full turn, so the wrap causes no jump, and a small phase
    // keeps its precision over a long run.
    phase_ = std::fmod(phase_ + omega * dt, 2.0f * engine::kPi);
    // The rate of change of the swing (amplitude.x sin p, amplitude.y sin 2p): the object sways
    // once and bobs twice per period around its place.
    const engine::Vec2 velocity{amplitude.x * omega * std::cos(phase_),
                                2.0f * amplitude.y * omega * std::cos(2.0f * phase_)};
    if (engine::Rigidbody2D* body = body_.Get()) {
        body->SetVelocity(velocity);
    } else {
        GetTransform().Translate(velocity * dt);
    }
}
