#pragma once
// Pointer routing: each finger's touch goes to the topmost hit area under it, with press, release,
// click, enter, exit, drag-over, drag-out and drag notices. Several fingers are tracked at once.

#include <vector>

#include "engine/platform/Input.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace engine {

class SceneObject;

class EventSystem {
public:
    /// Screen pixels a pressed finger must travel before a drag starts.
    static constexpr float kDragThreshold = 10.0f;

    /// Routes a frame's touches. The UI system calls it with Input::Touches() at each frame's start.
    void Process(const std::vector<Touch>& touches);
    /// The object under a finger, or null when the finger is up or over nothing.
    SceneObject* Hovered(int fingerId) const;
    /// The object that took a finger's press, or null.
    SceneObject* Pressed(int fingerId) const;
    /// True when a finger that is down was pressed on a widget (the world may ignore it then).
    bool IsPointerOverWidget(int fingerId) const { return Hovered(fingerId) != nullptr; }
    /// Forgets every finger without sending notices.
    void Reset() { pointers_.clear(); }

private:
    struct Pointer {
        PointerEvent e;
        Ref<SceneObject> click;  // the object a release must land on to click
        bool seen = false;
    };
    Pointer* Find(int fingerId);
    const Pointer* Find(int fingerId) const;
    void Press(Pointer& p);
    void Move(Pointer& p, SceneObject* over);
    void Release(Pointer& p, bool canceled);
    void Hover(Pointer& p, SceneObject* over);

    std::vector<Pointer> pointers_;
    /// What a hover leaves and enters, reused from notice to notice.
    std::vector<Ref<SceneObject>> exits_;
    std::vector<Ref<SceneObject>> enters_;
};

}  // namespace engine
