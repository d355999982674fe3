/*
 * Binds a clip's tracks to scene objects once, then writes their values at any time. Bind turns
 * each track's path into an object reference; Apply evaluates every track at one time and writes
 * through AnimTargets or the Transform. Slot i of a binding belongs to track i, so tracks must be
 * added before binding. Apply expects a time already mapped by WrapTime, and it does not send
 * events, which only count towards Length here.
 */
#include "engine/anim/Clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.hpp"
#include "engine/anim/Targets.hpp"

namespace engine {
namespace {

SceneObject* Resolve(SceneObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.GetTransform().Find(path);
    return t ? &t->Object() : nullptr;
}

void ApplyScalar(SceneObject& obj, AnimProperty property, float v) {
    Transform& t = obj.GetTransform();
    switch (property) {
        case AnimProperty::PositionX:
        case AnimProperty::PositionY:
        case AnimProperty::PositionZ: {
            // Changes one axis of the current position, so separate X, Y and Z curves combine.
            // With a RectTransform the z is dropped, since SetPosition stores only p.xy().
            Vec3 p = AnimTargets::Position(obj);
            (property == AnimProperty::PositionX ? p.x : property == AnimProperty::PositionY ? p.y : p.z) = v;
            AnimTargets::SetPosition(obj, p);
            break;
        }
        case AnimProperty::Rotation:
            t.SetLocalRotation(v);
            break;
        case AnimProperty::ScaleX:
        case AnimProperty::ScaleY:
        case AnimProperty::ScaleZ: {
            Vec3 s = t.LocalScale();
            (property == AnimProperty::ScaleX ? s.x : property == AnimProperty::ScaleY ? s.y : s.z) = v;
            t.SetLocalScale(s);
            break;
        }
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA: {
            Color c;
            if (!AnimTargets::GetColor(obj, c)) break;
            // Indexed by distance from ColorR: ColorB is 2 steps on and picks &c.b. The four
            // colour enumerators must stay consecutive and in this order.
            float* channel[] = {&c.r, &c.g, &c.b, &c.a};
            *channel[static_cast<int>(property) - static_cast<int>(AnimProperty::ColorR)] = v;
            AnimTargets::SetColor(obj, c);
            break;
        }
        case AnimProperty::Alpha:
            AnimTargets::SetAlpha(obj, v);
            break;
        case AnimProperty::Active:
            // Calls SetActive only when the flag changes, not on every applied frame; exactly 0.5
            // counts as off.
            if (obj.ActiveSelf() != (v > 0.5f)) obj.SetActive(v > 0.5f);
            break;
    }
}

}  // namespace

float AnimationClip::Length() const {
    // Negative means no length was set; SetLength(0) counts as set and makes WrapTime return 0.
    if (length_ >= 0.0f) return length_;
    float end = 0.0f;
    for (const CurveTrack& c : curves_) end = std::max(end, c.curve.EndTime());
    for (const SpriteTrack& s : sprites_) {
        if (!s.keys.empty()) end = std::max(end, s.keys.back().time);
    }
    for (const ClipEvent& e : events_) end = std::max(end, e.time);
    return end;
}

void AnimationClip::AddCurve(std::string path, AnimProperty property, AnimationCurve curve) {
    curves_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddSprites(std::string path, std::vector<SpriteKey> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    sprites_.push_back({std::move(path), std::move(keys)});
}

void AnimationClip::AddEvent(float time, std::string_view message, MessageArg arg) {
    events_.push_back({time, Msg(message), std::move(arg)});
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

ClipBinding AnimationClip::Bind(SceneObject& root) const {
    ClipBinding b;
    Bind(root, b);
    return b;
}

void AnimationClip::Bind(SceneObject& root, ClipBinding& into) const {
    into.curves.clear();
    into.curves.reserve(curves_.size());
    // A track whose object is not found still takes a slot; skipping it would pair later slots
    // with the wrong tracks in Apply.
    for (const CurveTrack& c : curves_) into.curves.emplace_back(Resolve(root, c.path));
    into.sprites.clear();
    into.sprites.reserve(sprites_.size());
    for (const SpriteTrack& s : sprites_) into.sprites.emplace_back(Resolve(root, s.path));
}

// Tracks run in the order added, so of two curves on the same property of one object the later
// wins. The size checks leave out tracks added after the binding was made.
void AnimationClip::Apply(const ClipBinding& binding, float t) const {
    for (std::size_t i = 0; i < curves_.size() && i < binding.curves.size(); ++i) {
        if (SceneObject* obj = binding.curves[i].Get()) {
            ApplyScalar(*obj, curves_[i].property, curves_[i].curve.Evaluate(t));
        }
    }
    for (std::size_t i = 0; i < sprites_.size() && i < binding.sprites.size(); ++i) {
        SceneObject* obj = binding.sprites[i].Get();
        const std::vector<SpriteKey>& keys = sprites_[i].keys;
        if (!obj || keys.empty()) continue;
        // The last key at or before t; before the first key the first sprite shows.
        const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                           [](float v, const SpriteKey& k) { return v < k.time; });
        // With keys at 0.2, 0.5 and 1.0, t = 0.5 puts next at 1.0 and shows the 0.5 key. At t =
        // 0.1 next is begin(), which has no key before it.
        const SpriteKey& key = next == keys.begin() ? keys.front() : *(next - 1);
        AnimTargets::SetSprite(*obj, key.sprite);
    }
}

float AnimationClip::WrapTime(float t) const {
    const float len = Length();
    if (len <= 0.0f) return 0.0f;
    switch (wrap_) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(t, 0.0f, len);
        case WrapMode::Loop: {
            // fmod keeps the sign of t: with len 2, t = -0.5 gives -0.5, then 1.5. A time of
            // exactly len maps to 0.
            float r = std::fmod(t, len);
            if (r < 0.0f) r += len;
            return r;
        }
        case WrapMode::PingPong: {
            // One period runs there and back: with len 2, t = 3 returns 4 - 3 = 1.
            float r = std::fmod(t, 2.0f * len);
            if (r < 0.0f) r += 2.0f * len;
            return r <= len ? r : 2.0f * len - r;
        }
    }
    return t;
}

}  // namespace engine
