/*
 * Scrolls a content rectangle behind a view by changing its anchoredPosition, through dragging,
 * gliding, springing back and snapping to a child. The drag handlers move the content while
 * LateUpdate() measures its speed; after release LateUpdate() carries the motion on, towards
 * snapTarget_ or by velocity_. GetBounds() puts view and content in the view's local space, and
 * Offset() turns these bounds into the correction that closes a gap at an edge. Change notices
 * come from LateUpdate(), whatever moved the content.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.w : r.h;
}

/// A critically damped spring towards `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target; stopping there keeps the spring from
    // swinging past it.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

Rect BoundsIn(const UiNode& of, const UiNode& in) {
    const Affine2 m = in.toScreen.Inverse() * of.toScreen;
    const Rect& r = of.rect;
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                       m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const RectTransform* ScrollRect::View() const {
    if (const RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& out) const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (!view || !c) return false;
    const std::optional<UiNode> vn = view->Node();
    const std::optional<UiNode> cn = c->Node();
    if (!vn || !cn) return false;
    out.view = vn->rect;
    out.content = BoundsIn(*cn, *vn);
    // Content smaller than the view counts as the view's size, grown about the content's pivot.
    const Vec2 pivot = c->pivot;
    // At width 60 in a view of 100, pivot 0 adds the 40 on the right and pivot 1 on the left.
    // Offset() relies on content no smaller than the view, so that only one edge can be short at a
    // time.
    if (out.content.w < out.view.w) {
        const float extra = out.view.w - out.content.w;
        out.content.x -= extra * pivot.x;
        out.content.w = out.view.w;
    }
    if (out.content.h < out.view.h) {
        const float extra = out.view.h - out.content.h;
        out.content.y -= extra * pivot.y;
        out.content.h = out.view.h;
    }
    return true;
}

// Returns what must be added after a move by delta for the content to cover the view again. View 0
// to 100, content -20 to 180 and delta 30 put the low edge at 10, so the offset is -10.
Vec2 ScrollRect::Offset(const Bounds& b, Vec2 delta) const {
    Vec2 offset{};
    if (movementType == ScrollMovement::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float lo = Min(b.content, axis) + At(delta, axis);
        const float hi = lo + Size(b.content, axis);
        const float viewLo = Min(b.view, axis);
        const float viewHi = viewLo + Size(b.view, axis);
        if (lo > viewLo) {
            At(offset, axis) = viewLo - lo;
        } else if (hi < viewHi) {
            At(offset, axis) = viewHi - hi;
        }
    }
    return offset;
}

// Resistance grows with distance: in a view of 100, an overstretch of 100 yields about 35.5, and
// the result stays within the view size however far the finger goes.
float ScrollRect::Rubber(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {};
    Vec2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Size(b.content, axis) - Size(b.view, axis);
        // 0 is the left or bottom end, 1 the right or top. Content from -50 to 250 in a view from
        // 0 to 100 hides 200 and gives 50 / 200 = 0.25; an axis with nothing hidden stays 0.
        if (hidden > 0.0f) At(out, axis) = (Min(b.view, axis) - Min(b.content, axis)) / hidden;
    }
    return out;
}

// Inverse of NormalizedPosition() for one axis. The value is not clamped, and the direct write
// also moves an axis that dragging leaves locked. Snapping stops on both axes, speed only on this
// one.
void ScrollRect::SetAxis(int axis, float value) {
    Bounds b;
    RectTransform* c = content.Get();
    if (!c || !GetBounds(b)) return;
    const float hidden = Size(b.content, axis) - Size(b.view, axis);
    if (hidden <= 0.0f) return;
    const float targetMin = Min(b.view, axis) - value * hidden;
    Vec2 p = c->anchoredPosition;
    At(p, axis) += targetMin - Min(b.content, axis);
    c->anchoredPosition = p;
    At(velocity_, axis) = 0.0f;
    snapping_ = false;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetAxis(0, p.x);
    SetAxis(1, p.y);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (!view || !c) return;
    // Measured from the press, so the content stays under the finger from the first touch.
    const std::optional<Vec2> local = view->ScreenToLocal(e.pressPosition);
    if (!local) return;
    dragging_ = true;
    snapping_ = false;
    velocity_ = {};
    pointerStart_ = *local;
    contentStart_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    const RectTransform* view = View();
    RectTransform* c = content.Get();
    Bounds b;
    if (!dragging_ || !view || !c || !GetBounds(b)) return;
    const std::optional<Vec2> local = view->ScreenToLocal(e.position);
    if (!local) return;
    // Counted from the drag's start rather than summed per notice, so a clamped or resisted move
    // leaves no lasting error.
    Vec2 pos = contentStart_ + (*local - pointerStart_);
    if (!horizontal) pos.x = c->anchoredPosition.x;
    if (!vertical) pos.y = c->anchoredPosition.y;
    const Vec2 offset = Offset(b, pos - c->anchoredPosition);
    pos += offset;
    // The offset has already taken the content back to the edge; elastic movement then gives part
    // of it back. With offset -100 in a view of 100, the content sits about 35.5 past the edge.
    if (movementType == ScrollMovement::Elastic) {
        if (offset.x != 0.0f) pos.x -= Rubber(offset.x, b.view.w);
        if (offset.y != 0.0f) pos.y -= Rubber(offset.y, b.view.h);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (snapToChildren) StartSnap();
}

void ScrollRect::StartSnap() {
    const RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    const std::optional<UiNode> vn = view->Node();
    const std::optional<UiNode> cn = c->Node();
    if (!vn || !cn) return;
    const Vec2 centre{vn->rect.x + vn->rect.w * 0.5f, vn->rect.y + vn->rect.h * 0.5f};
    const Vec2 now = c->anchoredPosition;
    // Aim at the child nearest to where the glide would take the content.
    const Vec2 projected = now + velocity_ * 0.15f;
    float best = 1e30f;
    int index = 0;
    for (const Transform* child : c->GetTransform().Children()) {
        const SceneObject& o = child->Object();
        if (!o.ActiveInHierarchy()) {
            ++index;
            continue;
        }
        const UiNode n = RectTransform::ChildOf(*cn, o);
        const Rect r = BoundsIn(n, *vn);
        // The content position that would centre this child: from 10, with the view's centre at 50
        // and the child's at 80, it is -20.
        Vec2 target = now + (centre - Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        if (!horizontal) target.x = now.x;
        if (!vertical) target.y = now.y;
        const float d = (target - projected).Length();
        if (d < best) {
            best = d;
            snapTarget_ = target;
            snapped_ = index;
        }
        ++index;
    }
    if (best >= 1e30f) return;
    Bounds b;
    // An end child may stop short of the centre, as the target is pulled back to keep the view
    // covered.
    if (GetBounds(b)) snapTarget_ += Offset(b, snapTarget_ - now);
    velocity_ = {};
    snapping_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    Bounds b;
    if (!c || !GetBounds(b)) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vec2 offset = Offset(b, {});
    Vec2 pos = c->anchoredPosition;
    if (!dragging_ && dt > 0.0f) {
        if (snapping_) {
            // The share covered depends on dt, so the pace does not hang on the frame rate; with k
            // = 1 - exp(-2) over a whole snapTime, about 86% is done by then.
            const float k = 1.0f - std::exp(-dt / std::max(0.01f, snapTime * 0.5f));
            pos = pos + (snapTarget_ - pos) * k;
            if ((snapTarget_ - pos).Length() < 0.5f) {
                pos = snapTarget_;
                snapping_ = false;
            }
        } else {
            for (int axis = 0; axis < 2; ++axis) {
                float& v = At(velocity_, axis);
                // Past an edge the spring takes over even with inertia off, starting from the
                // current speed.
                if (movementType == ScrollMovement::Elastic && At(offset, axis) != 0.0f) {
                    At(pos, axis) =
                        SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), v, elasticity, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second: 0.1 leaves
                    // about 32% after half a second.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                    At(pos, axis) += v * dt;
                } else {
                    v = 0.0f;
                }
            }
        }
        // The bounds were measured before the move, so the move itself is passed as the delta.
        if (movementType == ScrollMovement::Clamped) pos += Offset(b, pos - c->anchoredPosition);
        SetContentPosition(pos);
    }
    pos = c->anchoredPosition;
    if (dragging_ && inertia && dt > 0.0f) {
        const Vec2 moved = (pos - previous_) / dt;
        // Goes part of the way to the latest speed, 20% at a dt of 0.02, so one jerky frame counts
        // little and a finger held still before release lets the glide die down.
        velocity_ = velocity_ + (moved - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    if (pos != previous_) {
        // Stored before the call, so if a listener moves the content, the next update sees the
        // change and reports it.
        previous_ = pos;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace engine
