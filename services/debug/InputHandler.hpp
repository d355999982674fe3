#pragma once
// Press and release notices of one widget handed to two stored actions. A release counts only after
// a press on the same widget, so a finger that went down elsewhere and lifts here does nothing.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace Varnolt::DebugModule {

class InputHandler : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
public:
    /// A press on the widget is held.
    bool pointerDown = false;
    std::function<void()> pointerUpAction;
    std::function<void()> pointerDownAction;
    /// Presses at screen points it answers true for are left alone, as if they landed elsewhere
    /// (the debug strip is drawn over the dialogs by the immediate-mode GUI, which the widgets
    /// do not see).
    std::function<bool(engine::Vec2)> ignorePressAt;

    void SetPointerDownAction(std::function<void()> action) { pointerDownAction = std::move(action); }
    void SetPointerUpAction(std::function<void()> action) { pointerUpAction = std::move(action); }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace Varnolt::DebugModule
