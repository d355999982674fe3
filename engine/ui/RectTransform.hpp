#pragma once
// The layout rectangle of a widget: anchors in its parent's rectangle, a pivot, a size and an
// anchored position. Widget space is y-up with the origin at the canvas's lower left, in canvas
// units (reference pixels); screen pixels have their origin at the top left, y down.

#include <optional>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ui/Affine.hpp"

namespace engine {

class Canvas;

/// Where a widget sits: `toScreen` maps its local space (origin at its pivot, y up) to screen
/// pixels; `rect` is its rectangle in that local space.
struct UiNode {
    Affine2 toScreen;
    Rect rect;
    /// Screen pixels per canvas unit of the canvas the widget is on.
    float canvasScale = 1.0f;
};

/// Placement of a widget in its parent widget (or canvas). The Transform's local rotation and
/// scale turn and scale the widget about its pivot; its local position is not used.
class RectTransform : public Component {
public:
    /// Lower-left and upper-right anchors, normalised in the parent's rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of the rectangle its position refers to, normalised from its lower left.
    Vec2 pivot{0.5f, 0.5f};
    /// Size beyond the anchors' span (the size itself when both anchors are one point).
    Vec2 sizeDelta{100.0f, 100.0f};
    /// Offset of the pivot from the anchors' reference point, in canvas units.
    Vec2 anchoredPosition{};

    /// Anchors, pivot, size and position in one call.
    void Set(Vec2 anchorMin_, Vec2 anchorMax_, Vec2 pivot_, Vec2 sizeDelta_, Vec2 anchoredPosition_);
    /// Both anchors at one point with a fixed size.
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {});
    /// Stretches over the parent with insets from its edges (left, bottom, right, top).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    /// Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The parent's rectangle this one is laid out in (a canvas's whole area at the top).
    std::optional<UiNode> ParentNode() const;
    /// This widget's placement; nothing when it is not under a canvas.
    std::optional<UiNode> Node() const;
    /// Its rectangle in local units (origin at the pivot, y up).
    Rect LocalRect() const;
    /// The size of its rectangle in canvas units.
    Vec2 Size() const;
    /// The bounds of its rectangle in screen pixels (top left, y down); empty when not on a canvas.
    Rect ScreenRect() const;
    /// The centre of its rectangle on screen.
    std::optional<Vec2> ScreenCenter() const;
    /// Maps a screen point into local units; nothing when not on a canvas.
    std::optional<Vec2> ScreenToLocal(Vec2 screen) const;
    /// The canvas it is drawn on (the nearest enclosing one), or null.
    Canvas* GetCanvas() const;

    /// The placement of a child laid out by `rt` inside `parent`.
    static UiNode Child(const UiNode& parent, const RectTransform& rt);
    /// The placement of an object under `parent`: its RectTransform's, or the parent's own when the
    /// object has none.
    static UiNode ChildOf(const UiNode& parent, const SceneObject& obj);
    /// Screen bounds of a node's rectangle.
    static Rect ScreenBounds(const UiNode& node);

private:
    Rect RectIn(const Rect& parentRect) const;
};

}  // namespace engine
