#pragma once
// A scroll view: content moved inside a viewport by dragging, with elastic or clamped edges,
// inertia, a normalised position and optional snapping to the content's children.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

enum class ScrollMovement : std::uint8_t {
    /// Pulled past the edges while dragged, then springs back.
    Elastic,
    /// Never past the edges.
    Clamped,
    Unrestricted,
};

/// Runs on real time, so it scrolls while the game is paused. The content should be a direct child
/// of the viewport.
class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Ref<RectTransform> content;
    /// The visible window; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    /// Seconds an elastic edge takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    /// After a drag, glide so that the nearest child of the content is centred in the viewport.
    bool snapToChildren = false;
    /// Seconds a snap takes to settle (roughly).
    float snapTime = 0.12f;

    /// 0 at the left (bottom) edge of the content, 1 at the right (top) edge; 0 when the content fits.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() {
        velocity_ = {};
        snapping_ = false;
    }
    bool Dragging() const { return dragging_; }
    /// The content child centred by the last snap (-1 before any).
    int SnappedChild() const { return snapped_; }

    /// Raised with the normalised position whenever the content moves.
    Listeners<Vec2> onValueChanged;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    const RectTransform* View() const;
    /// Viewport and content rectangles in the viewport's local units; false without content.
    bool GetBounds(Bounds& out) const;
    /// How far the content must move (local units) to be back within its edges.
    Vec2 Offset(const Bounds& b, Vec2 delta) const;
    void SetContentPosition(Vec2 p);
    void SetAxis(int axis, float value);
    void StartSnap();
    static float Rubber(float overStretch, float viewSize);

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 velocity_;
    Vec2 previous_;
    bool snapping_ = false;
    Vec2 snapTarget_;
    int snapped_ = -1;
};

}  // namespace engine
