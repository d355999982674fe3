#pragma once
// Press feedback and click callbacks for the buttons of both interface kits. A press scales the
// button's target down with a short tween and a release scales it back; a click runs the callbacks
// and plays the click sound. While one button of a class runs its handler, every other press or
// click of that class is ignored, so a callback that clicks another button from code does not chain.
// A button whose widget does not react (switched off, or not interactable) gives no feedback: a
// greyed-out button that clicked would tell the player it had acted.

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

/// The press and click rules both button classes share. `Self` is the concrete class, so each class
/// keeps its own `current`.
template <class Self>
class ButtonFeedback : public engine::Component {
public:
    /// The button of this class whose handler is running, else none.
    static inline engine::Ref<Self> current;

    /// Scale factors of the target while pressed (x and y; z stays).
    engine::Vec2 pressedScale{0.95f, 0.95f};
    /// Seconds the press and release tweens take.
    float scaleDuration = 0.05f;
    /// Play the click sound after the callbacks.
    bool sound = true;
    /// Run in order on every click that is not ignored.
    engine::Listeners<> onClick;

    /// Picks the target once and remembers its scale as the released one.
    void Start() override { Init(); }

    /// A click: the callbacks, then the sound; ignored while a handler of this class runs or while
    /// the widget on the same object does not react. A callback that throws is logged and ends the
    /// click there; the class stays usable.
    void Click();
    /// A press (true) or release (false): tweens the target towards its pressed or released scale
    /// while this component is enabled; ignored while a handler of this class runs. A press is
    /// also ignored while the widget on the same object does not react; a release always returns.
    void Press(bool pressed);

protected:
    /// The target's local scale when the button first ran.
    engine::Vec3 mScale{1.0f, 1.0f, 1.0f};
    /// Init has run.
    bool mStarted = false;

private:
    /// Sets `current` for the length of a handler and clears it on every way out, a throw included.
    class Running;

    void Init();
    /// False while a widget on the same object is switched off or not interactable.
    bool WidgetReacts() const;
};

/// Press feedback for a retained-mode button, fed by the widget kit's pointer notices.
class ButtonPressTween : public ButtonFeedback<ButtonPressTween>,
                         public engine::PointerClickHandler,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler {
public:
    /// The rectangle scaled by presses; its own when not set.
    engine::Ref<engine::RectTransform> scaleTarget;

    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    /// The object whose scale the presses change, picking the own rectangle when none is set.
    engine::SceneObject& PickTarget();
};

/// Press feedback for the other kit's buttons: the same rules, with any object as the target and its
/// own `current`. The other kit's click and press notices arrive through the same pointer routing.
class ButtonClickEvent : public ButtonFeedback<ButtonClickEvent>,
                         public engine::PointerClickHandler,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler {
public:
    /// The object scaled by presses; its own when not set.
    engine::Ref<engine::SceneObject> scaleTarget;

    /// The kit's click notice.
    void OnClick() { Click(); }
    /// The kit's press notice: true when pressed, false when released.
    void OnPress(bool isPressed) { Press(isPressed); }

    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    /// The object whose scale the presses change, picking its own object when none is set.
    engine::SceneObject& PickTarget();
};

extern template class ButtonFeedback<ButtonPressTween>;
extern template class ButtonFeedback<ButtonClickEvent>;
