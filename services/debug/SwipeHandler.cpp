/*
 * Turns raw touches into show and hide events. Update first brings the list of touch-down points
 * up to date, then compares every current touch with its own start point. Events are raised only
 * when enough fingers are down and all of them have moved far enough the same way.
 */
#include "services/debug/SwipeHandler.hpp"

#include "engine/platform/Input.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace Varnolt::DebugModule {

void SwipeHandler::Update() {
    for (const engine::Touch& t : engine::Input::Touches()) {
        switch (t.phase) {
            case engine::TouchPhase::Began:
                allTouches.emplace_back(t.fingerId, t.position);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                std::erase_if(allTouches, [&t](const auto& e) { return e.first == t.fingerId; });
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                break;
        }
    }
    if (static_cast<std::int64_t>(allTouches.size()) < minTouchCount) return;
    // A finger lifted in this frame is still among the touches but already gone from the list, so
    // the counts differ and nothing is raised.
    if (engine::Input::Touches().size() != allTouches.size()) return;
    const double height = engine::RenderPipeline::ScreenHeight();
    if (Travelled(+1, height)) {
        onShow.Raise();
    } else if (Travelled(-1, height)) {
        onHide.Raise();
    }
}

double SwipeHandler::StartY(int fingerId) const {
    for (const auto& [id, at] : allTouches) {
        if (id == fingerId) return at.y;
    }
    // A finger with no recorded start counts from the bottom edge (y 0 with y up).
    return engine::RenderPipeline::ScreenHeight();
}

// On a screen 1080 pixels high the need is 324, so a finger that landed at y 200 must reach 524 to
// count as down. With no touches the result is true, so the minimum count in Update has to rule
// that out.
bool SwipeHandler::Travelled(int direction, double screenHeight) const {
    // Touches are in pixels with y down, so a swipe down makes y grow.
    const double need = kTravel * screenHeight;
    for (const engine::Touch& t : engine::Input::Touches()) {
        const double moved = (static_cast<double>(t.position.y) - StartY(t.fingerId)) * direction;
        if (moved < need) return false;
    }
    return true;
}

}  // namespace Varnolt::DebugModule
