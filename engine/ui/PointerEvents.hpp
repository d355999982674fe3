#pragma once
// Pointer notices for widgets. A component receives a notice by implementing its handler
// interface next to Component; the event system finds the first object up the hierarchy from the
// hit one that has an enabled handler of the kind and calls every such handler on it.

#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {

class SceneObject;

/// One finger's state as a handler sees it. Positions are screen pixels (top left, y down).
struct PointerEvent {
    int fingerId = 0;
    Vec2 position;
    /// Movement since the finger's last notice.
    Vec2 delta;
    Vec2 pressPosition;
    /// The object that took the press, the one under the finger now, and the one being dragged.
    Ref<SceneObject> pressed;
    Ref<SceneObject> hovered;
    Ref<SceneObject> dragged;
    bool dragging = false;
    /// A release now would still be a click.
    bool eligibleForClick = false;
};

// One interface per notice, so a component declares only what it handles.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
/// A press and release over the same object, without dragging off it or away as a drag.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
/// A pressed finger moved onto this object (from another one).
class DragOverHandler {
public:
    virtual ~DragOverHandler() = default;
    virtual void OnDragOver(const PointerEvent& e) = 0;
};
/// A pressed finger moved off this object.
class DragOutHandler {
public:
    virtual ~DragOutHandler() = default;
    virtual void OnDragOut(const PointerEvent& e) = 0;
};
/// The drag notices go to the first object with a DragHandler above the pressed one.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace engine
