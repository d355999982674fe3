#include "services/debug/InputHandler.hpp"

namespace Varnolt::DebugModule {

void InputHandler::OnPointerDown(const engine::PointerEvent& e) {
    if (ignorePressAt && ignorePressAt(e.position)) return;
    pointerDown = true;
    if (pointerDownAction) pointerDownAction();
}

void InputHandler::OnPointerUp(const engine::PointerEvent& /*e*/) {
    if (!pointerDown) return;
    pointerDown = false;
    // A copy: the action may replace the stored one (a dialog closing points it elsewhere).
    const std::function<void()> action = pointerUpAction;
    if (action) action();
}

}  // namespace Varnolt::DebugModule
