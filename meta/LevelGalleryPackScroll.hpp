#pragma once
// The swipe detector of one pack area of the gallery's strip: a press dragged sideways further than
// a fifth of the screen's width asks once for a scroll, towards pack 1 when it went right.

#include <optional>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/ui/PointerEvents.hpp"

class LevelGalleryPackScroll : public engine::Component,
                               public engine::PointerDownHandler,
                               public engine::BeginDragHandler,
                               public engine::DragHandler,
                               public engine::EndDragHandler,
                               public engine::PointerUpHandler {
public:
    /// `DelOnScroll`: raised with `left`, true when the finger went right.
    using DelOnScroll = engine::Event<bool>;
    DelOnScroll OnNeedToScroll;

    /// Remembers the press.
    void OnPointerDown(const engine::PointerEvent& e) override;
    /// A drag that began on a cell of the area: the press the cell took is remembered here.
    void OnBeginDrag(const engine::PointerEvent& e) override;
    /// Past the share of the screen's width, raises the scroll and forgets the press.
    void OnDrag(const engine::PointerEvent& e) override;
    /// Forgets the press (a drag that began on a cell ends here).
    void OnEndDrag(const engine::PointerEvent& e) override;
    /// Forgets the press.
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    struct Press {
        int finger;
        float x;
    };
    /// The press being tracked.
    std::optional<Press> pointer;
};
