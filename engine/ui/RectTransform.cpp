/*
 * Turns anchors, pivot, size and offset into a rectangle and a local-to-screen transform, worked
 * out afresh on each query with nothing cached. ParentNode() and Node() call each other up the
 * hierarchy until a root canvas supplies the first node, and Child() then composes one level at a
 * time on the way back down. With no root canvas above, the optional results are empty and
 * LocalRect() uses a default parent rectangle.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

void RectTransform::Set(Vec2 anchorMin_, Vec2 anchorMax_, Vec2 pivot_, Vec2 sizeDelta_,
                        Vec2 anchoredPosition_) {
    anchorMin = anchorMin_;
    anchorMax = anchorMax_;
    pivot = pivot_;
    sizeDelta = sizeDelta_;
    anchoredPosition = anchoredPosition_;
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

// Uses the pivot held at the time of the call, so set the pivot first. With pivot 0.5, left 10 and
// right 30 in a parent 200 wide, sizeDelta.x is -40 and anchoredPosition.x is -10: the width is
// 160, the pivot lands at 90 and the left edge at 10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // With full anchors the size is the parent's plus sizeDelta; the pivot sits between the insets.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {left * (1.0f - pivot.x) - right * pivot.x, bottom * (1.0f - pivot.y) - top * pivot.y};
}

// Solves RectIn() for sizeDelta: a size of 150 in a parent 200 wide with anchors at 0 and 1 stores
// -50. Only the difference is kept, so such a widget still follows later changes of the parent's
// size.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const std::optional<UiNode> parent = ParentNode();
    const float parentSize = parent ? (axis == 0 ? parent->rect.w : parent->rect.h) : 0.0f;
    if (axis == 0) {
        sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
    }
}

Rect RectTransform::RectIn(const Rect& p) const {
    const float w = p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

UiNode RectTransform::Child(const UiNode& parent, const RectTransform& rt) {
    const Rect& p = parent.rect;
    const Vec2 ref{p.x + p.w * Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x),
                   p.y + p.h * Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y)};
    const Transform& t = rt.GetTransform();
    const Vec3 s = t.LocalScale();
    // Scale applies first, then rotation, then the move. Local space has its origin at the pivot,
    // so both act about it.
    const Affine2 local = Affine2::Translate(ref + rt.anchoredPosition) * Affine2::Rotate(t.LocalRotation()) *
                          Affine2::Scale(s.x, s.y);
    return {parent.toScreen * local, rt.RectIn(p), parent.canvasScale};
}

UiNode RectTransform::ChildOf(const UiNode& parent, const SceneObject& obj) {
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    return rt ? Child(parent, *rt) : parent;
}

std::optional<UiNode> RectTransform::ParentNode() const {
    // Plain objects between widgets pass their parent's rectangle on.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const SceneObject& o = t->Object();
        // Tested before the RectTransform, so a root canvas supplies its own node even if its
        // object has both; a nested canvas falls through to its rectangle.
        if (const Canvas* c = o.GetComponent<Canvas>(); c && c->IsRootCanvas()) return c->RootNode();
        if (const RectTransform* r = o.GetComponent<RectTransform>()) return r->Node();
    }
    return std::nullopt;
}

std::optional<UiNode> RectTransform::Node() const {
    const std::optional<UiNode> parent = ParentNode();
    if (!parent) return std::nullopt;
    return Child(*parent, *this);
}

Rect RectTransform::LocalRect() const {
    const std::optional<UiNode> parent = ParentNode();
    return RectIn(parent ? parent->rect : Rect{});
}

Vec2 RectTransform::Size() const {
    const Rect r = LocalRect();
    return {r.w, r.h};
}

Rect RectTransform::ScreenBounds(const UiNode& node) {
    const Rect& r = node.rect;
    // All four corners are needed, since rotation can make any of them the extreme.
    const Vec2 corners[4] = {node.toScreen.Apply({r.x, r.y}), node.toScreen.Apply({r.x + r.w, r.y}),
                             node.toScreen.Apply({r.x, r.y + r.h}),
                             node.toScreen.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::ScreenRect() const {
    const std::optional<UiNode> n = Node();
    return n ? ScreenBounds(*n) : Rect{};
}

std::optional<Vec2> RectTransform::ScreenCenter() const {
    const std::optional<UiNode> n = Node();
    if (!n) return std::nullopt;
    return n->toScreen.Apply({n->rect.x + n->rect.w * 0.5f, n->rect.y + n->rect.h * 0.5f});
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screen) const {
    const std::optional<UiNode> n = Node();
    if (!n) return std::nullopt;
    return n->toScreen.Inverse().Apply(screen);
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

}  // namespace engine
