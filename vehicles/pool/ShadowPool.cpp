/*
 * Lends ground shadow sprites to owners and lays each one on the slope below its owner every
 * frame. A record moves between two lists: CastShadow takes one from the free stack and ties it to
 * an owner, LateUpdate has Follow place it, and Release puts it back once the owner is gone or
 * switched off. Nothing is laid until isStarted is set, so a Shadow component enabled earlier
 * waits in a coroutine. Ray hits stay in the record, which lets an owner at rest be placed without
 * new rays.
 */
#include "vehicles/pool/ShadowPool.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

/// Below this length the two probes hit the same point and the ground counts as flat.
constexpr float kTinyLength = 1e-15f;

/// Angle in degrees, 0 to 360, of the ground from the left hit to the right hit.
float SlopeAngle(engine::Vec2 left, engine::Vec2 right) {
    const engine::Vec2 d = right - left;
    const float length = d.Length();
    if (length < kTinyLength) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. acos alone
    // covers 0 to 180, so a downhill slope is mirrored: hits at (0, 0) and (2, -2) give 45,
    // returned as 315.
    const float angle = std::acos(engine::Clamp(d.x / length, -1.0f, 1.0f)) * engine::kRad2Deg;
    return d.y < 0.0f ? 360.0f - angle : angle;
}

}  // namespace

ShadowPool::ShadowObject::ShadowObject(engine::SceneObject& shadowCopy, float size, ShadowType type)
    : shadow(shadowCopy), shadowType(type), _size(size) {
    shadowCopy.SetActive(true);
    sprite = shadowCopy.GetComponent<engine::SpriteRenderer>();
}

void ShadowPool::ShadowObject::transform(engine::SceneObject* owner) {
    gameObject = owner;
    // A record taken from the free stack still carries the hits found for its former owner;
    // clearing the flag makes Follow cast rays for the new one.
    grounded = false;
    ownerRenderer = owner ? owner->GetComponent<engine::Renderer>() : nullptr;
}

void ShadowPool::ShadowObject::Enable() {
    engine::SceneObject* s = shadow.Get();
    if (!s) return;
    s->SetActive(true);
    if (shadowType == ShadowType::FixedSize) {
        s->GetTransform().SetLocalScale({_size * kFixedScale, _size * kFixedScale, 0.0f});
    }
    active = true;
}

void ShadowPool::ShadowObject::Disable() {
    if (engine::SceneObject* s = shadow.Get()) s->SetActive(false);
    active = false;
}

void ShadowPool::Init(int count) {
    ShadowPool& pool = instance();
    pool.Add(kTemplate, count);
    const ObjectList& copies = pool.allObjectsWithName(kTemplate);
    // Room for the whole stock on either side, so casting and taking back never grow the lists.
    pool.shadowStack.reserve(pool.shadowStack.size() + copies.size());
    pool.objectsWithShadow.reserve(pool.objectsWithShadow.size() + copies.size());
    for (const auto& ref : copies) {
        engine::SceneObject* copy = ref.Get();
        // A second call finds the copies wrapped earlier in the same folder; skipping them keeps
        // each copy in one record only.
        if (!copy || pool.Held(*copy)) continue;
        ShadowObject record(*copy, 1.0f, ShadowType::None);
        record.Disable();
        pool.shadowStack.push_back(std::move(record));
    }
    pool.isStarted = true;
}

bool ShadowPool::IsStarted() {
    return instance().isStarted;
}

void ShadowPool::Awake() {
    layerCast = engine::Layers::Bit(GameLayers::Ground());
}

engine::SceneObject* ShadowPool::CastShadow(engine::SceneObject& owner, float size, ShadowType type) {
    if (shadowStack.empty()) {
        if (engine::SceneObject* copy = GetShadow()) {
            ShadowObject record(*copy, 1.0f, ShadowType::None);
            record.Disable();
            shadowStack.push_back(std::move(record));
        }
        if (shadowStack.empty()) return nullptr;
    }
    // Released records land on top of the stack, so an owner that asks again gets its own former
    // sprite back. The index stays put after a release because the next entry has moved into it.
    for (std::size_t i = 0; i < objectsWithShadow.size();) {
        if (objectsWithShadow[i].transform() == &owner) {
            Release(i);
        } else {
            ++i;
        }
    }
    ShadowObject record = std::move(shadowStack.back());
    shadowStack.pop_back();
    record.transform(&owner);
    record.size(size);
    record.shadowType = type;
    engine::SceneObject* shadow = record.shadow.Get();
    objectsWithShadow.push_back(std::move(record));
    return shadow;
}

engine::SceneObject* ShadowPool::GetShadow() {
    const ObjectList& copies = allObjectsWithName(kTemplate);
    for (const auto& ref : copies) {
        if (engine::SceneObject* copy = ref.Get(); copy && !Held(*copy)) return copy;
    }
    // Every copy is held: one more copy of the first, in its folder.
    for (const auto& ref : copies) {
        if (const engine::SceneObject* first = ref.Get()) {
            return LoadObject(first, first->GetTransform().Parent());
        }
    }
    return nullptr;
}

bool ShadowPool::Held(const engine::SceneObject& copy) const {
    for (const auto* list : {&objectsWithShadow, &shadowStack}) {
        for (const ShadowObject& record : *list) {
            if (record.shadow.Get() == &copy) return true;
        }
    }
    return false;
}

void ShadowPool::Release(std::size_t index) {
    ShadowObject record = std::move(objectsWithShadow[index]);
    objectsWithShadow.erase(objectsWithShadow.begin() + static_cast<std::ptrdiff_t>(index));
    record.Disable();
    shadowStack.push_back(std::move(record));
}

void ShadowPool::LateUpdate() {
    if (!isStarted) return;
    views_.clear();
    for (const engine::Camera* camera : engine::RenderPipeline::Get().Cameras()) {
        views_.push_back(camera->WorldRect());
    }
    for (std::size_t i = 0; i < objectsWithShadow.size();) {
        if (Follow(objectsWithShadow[i])) {
            ++i;
        } else {
            Release(i);  // the next entry moved into this place
        }
    }
}

bool ShadowPool::Follow(ShadowObject& entry) {
    const engine::SceneObject* owner = entry.transform();
    if (!owner || !owner->ActiveInHierarchy()) return false;
    engine::SceneObject* shadowObject = entry.shadow.Get();
    engine::SpriteRenderer* sprite = entry.sprite.Get();
    if (!shadowObject || !sprite) return false;

    const engine::Vec3 at = owner->GetTransform().Position();
    if (!InView(at.xy(), *sprite)) {
        // Nobody sees it: clear, to be laid again when it comes into view.
        sprite->color = {0.0f, 0.0f, 0.0f, 0.0f};
        entry.grounded = false;
        // True keeps the record with its owner while unseen; false would send it back to the free
        // stack.
        return true;
    }
    if (!entry.grounded || entry.groundedAt.x != at.x || entry.groundedAt.y != at.y) {
        const engine::QueryFilter ground(layerCast, engine::DepthRange{-1.0f, 1.0f});
        constexpr engine::Vec2 kDown{0.0f, -1.0f};
        hit1 = engine::Physics2D::Raycast({at.x - kProbeHalfSpan, at.y + kProbeLift}, kDown, kProbeLength,
                                          ground);
        hit2 = engine::Physics2D::Raycast({at.x + kProbeHalfSpan, at.y + kProbeLift}, kDown, kProbeLength,
                                          ground);
        // One hit gives no slope: with either side missing, the shadow turns clear but stays with
        // its owner, and as grounded is false the rays are tried again next frame.
        entry.grounded = hit1 && hit2;
        if (!entry.grounded) {
            sprite->color = {0.0f, 0.0f, 0.0f, 0.0f};
            return true;
        }
        entry.groundedAt = at.xy();
        entry.leftHit = hit1.point;
        entry.rightHit = hit2.point;
    }
    const engine::Vec2 left = entry.leftHit;
    const engine::Vec2 right = entry.rightHit;

    const float angle = SlopeAngle(left, right);
    engine::Transform& t = shadowObject->GetTransform();
    // Follows the line through both hits from the left hit to the owner's column. Hits at (-1, 0)
    // and (1, 2) with the owner at x = 0 give 45 degrees and y = tan 45 x 1 + 0 = 1.
    const float y = std::tan(angle * engine::kDeg2Rad) * (at.x - left.x) + left.y;
    t.SetPositionAndRotation({at.x, y, t.Position().z}, angle);

    // An owner 3 units above the shadow gets 3 / -30 + 0.6 = 0.5, and the value reaches 0 at 18
    // units. SmartSize uses it too, so the shadow flattens as the owner rises: at 0.5 its height
    // scale is 1.1 x size x 4.
    const float alpha = (at.y - y) / -kFadeHeight + kGroundAlpha;
    sprite->color = {0.0f, 0.0f, 0.0f, alpha};
    if (entry.shadowType == ShadowType::SmartSize) {
        engine::Rect bounds;
        if (const engine::Renderer* r = entry.ownerRenderer.Get(); r && r->WorldBounds(bounds)) {
            t.SetLocalScale({bounds.w, (alpha + kGroundAlpha) * entry.size() * kSmartHeight, 0.0f});
        }
    }
    // Shown last, after position, turn and colour are set, so a newly cast shadow does not appear
    // where its previous owner left it.
    if (!entry.active) entry.Enable();
    return true;
}

bool ShadowPool::InView(engine::Vec2 at, const engine::SpriteRenderer& shadow) const {
    if (views_.empty()) return true;
    // Half the diagonal of the sprite as last scaled: its reach from the owner's column at any angle.
    float reach = kViewMargin;
    if (const engine::Sprite* s = shadow.GetSprite()) {
        const engine::Vec3 scale = shadow.GetTransform().LossyScale();
        const engine::Vec2 size = s->WorldSize();
        const engine::Vec2 drawn{size.x * scale.x, size.y * scale.y};
        reach += 0.5f * drawn.Length();
    }
    // The shadow lies on the ground the rays find, from just above the owner down their length.
    const engine::Rect column{at.x - reach, at.y + kProbeLift - kProbeLength - reach, 2.0f * reach,
                              kProbeLength + 2.0f * reach};
    // Without a sprite the reach is 4, so an owner at (10, 5) has a column from x 6 to 14 and y
    // -18 to 10; overlapping one view is enough.
    for (const engine::Rect& view : views_) {
        if (view.Overlaps(column)) return true;
    }
    return false;
}

void Shadow::OnEnable() {
    if (!ShadowPool::IsStarted()) {
        StartCoroutine(WaitAndCast(true));
    } else if (size == 0.0f) {
        // A size still at 0 delays the cast until a value is stored, since CastShadow copies the
        // size into the record once and later changes to this field do not reach it.
        StartCoroutine(WaitAndCast(false));
    } else {
        Cast();
    }
}

engine::Routine Shadow::WaitAndCast(bool waitForPool) {
    while (waitForPool ? !ShadowPool::IsStarted() : size == 0.0f) co_await engine::WaitFixedStep{};
    Cast();
}

void Shadow::Cast() {
    shadow = ShadowPool::instance().CastShadow(Owner(), size, shadowType);
}
