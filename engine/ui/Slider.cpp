/*
 * Turns a pointer position into a value along a track, and the value back into anchors for the
 * fill and handle. Pointer input becomes a fraction from 0 to 1, then a value that is cleaned,
 * stored, shown and finally announced. Direction is reduced to an axis and a reversed flag, which
 * input and visuals both use, so they stay in step.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clean(float v) const {
    // The limits are put in order first, so minValue may be larger than maxValue.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Apply(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Apply(v, false);
}

void Slider::Apply(float v, bool notify) {
    v = Clean(v);
    const bool changed = v != value_;
    value_ = v;
    // The value and the visuals are current before listeners run, so a listener that reads the
    // slider sees the new state.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also works with swapped limits: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Lerp(minValue, maxValue, Clamp01(n)));
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the handle's parent, else the fill's, else the slider itself.
    const RectTransform* track = nullptr;
    for (const Ref<RectTransform>& r : {handleRect, fillRect}) {
        if (const RectTransform* rt = r.Get()) {
            if (const Transform* p = rt->GetTransform().Parent())
                track = p->Object().GetComponent<RectTransform>();
        }
        if (track) break;
    }
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const std::optional<UiNode> node = track->Node();
    if (!node) return;
    // The pointer is brought into the track's local space, where the rectangle is measured. With x
    // from -100, width 200 and a local x of 50, n is 0.75, or 0.25 when reversed.
    const Vec2 local = node->toScreen.Inverse().Apply(screen);
    const int axis = Axis();
    const float start = axis == 0 ? node->rect.x : node->rect.y;
    const float size = axis == 0 ? node->rect.w : node->rect.h;
    if (size <= 0.0f) return;
    float n = Clamp01(((axis == 0 ? local.x : local.y) - start) / size);
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // The base counts the press even while input is refused, which keeps it paired with the
    // release.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Limits and direction are public fields without setters, so the anchors are refreshed here to
    // pick up changes to them.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    const bool reversed = Reversed();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0.0f, 0.0f};
        Vec2 hi{1.0f, 1.0f};
        float& a = axis == 0 ? lo.x : lo.y;
        float& b = axis == 0 ? hi.x : hi.y;
        // At n = 0.25 a reversed fill spans 0.75 to 1, and the handle below sits at 0.75.
        if (reversed) {
            a = 1.0f - n;
        } else {
            b = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - n : n;
        handle->anchorMin = axis == 0 ? Vec2{at, 0.0f} : Vec2{0.0f, at};
        handle->anchorMax = axis == 0 ? Vec2{at, 1.0f} : Vec2{1.0f, at};
    }
}

}  // namespace engine
