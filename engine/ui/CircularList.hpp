#pragma once
// A circular list of entries scrolled through a few reused boxes, snapping so that one entry sits
// at the centre; it reports the id of that entry (an age picker, for one).

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace engine {

/// The list's boxes are its direct children that have a RectTransform; each shows its entry in the
/// first Text below it. Entries wrap around: after the last comes the first again.
class CircularList : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    /// Entries run down the list (vertical) or to the right.
    bool vertical = true;
    /// Distance between the centres of two boxes, in canvas units.
    float spacing = 60.0f;
    /// Seconds the list takes (roughly) to settle on an entry after a drag.
    float snapTime = 0.1f;
    /// How much smaller a box is per spacing away from the centre (0 keeps every box the same).
    float scaleFalloff = 0.15f;

    /// The number of entries and the text of each entry id (0 to length - 1).
    void SetContent(int length, std::function<std::string(int)> text);
    int Length() const { return length_; }
    /// The id of the entry nearest the centre.
    int CenteredId() const;
    /// Puts an entry at the centre at once.
    void ScrollTo(int id);
    /// True while dragged or settling.
    bool Moving() const { return dragging_ || settling_; }

    /// Raised with the id of the entry at the centre each time it changes.
    Listeners<int> onCentred;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void Start() override;
    void LateUpdate() override;

private:
    void Place();

    int length_ = 0;
    std::function<std::string(int)> text_;
    /// Scroll position in entries: the (fractional) entry at the centre.
    float position_ = 0.0f;
    float dragOrigin_ = 0.0f;
    float target_ = 0.0f;
    bool dragging_ = false;
    bool settling_ = false;
    int reported_ = -1;
    std::vector<int> shown_;  // the entry each box shows, so texts change only when it does
};

}  // namespace engine
