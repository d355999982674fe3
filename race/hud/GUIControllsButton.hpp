#pragma once
// One touch button of the race (tilt left, tilt right, turbo, bomb): pressed while a finger holds it
// or slides onto it, released when the finger lifts or slides off, with a disabled state that a
// held button only takes once it is let go. The messenger installs the `on` and `off` actions.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class GUIControllsButton : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler,
                           public engine::PointerExitHandler,
                           public engine::DragOverHandler,
                           public engine::DragOutHandler {
public:
    enum class Type : std::int32_t { Normal = 1, Pressed = 2, Disabled = 3 };

    Type type = Type::Normal;
    /// Its local scale shows the pressed look.
    engine::Ref<engine::SceneObject> buttonContainer;
    engine::Ref<engine::Image> buttonIcon;
    std::function<void()> on;
    std::function<void()> off;
    engine::Vec3 pressedScale{0.9f, 0.9f, 0.0f};
    /// A disable arrived while the button was held.
    bool isLateDisable = false;
    /// The turbo button: its return to normal (a release, or its enabling again) takes the race's
    /// turbo-pickup flag instead of sending `off`.
    bool isTurbo = false;
    engine::Listeners<> onPress1;
    engine::Listeners<> onRelease1;
    engine::Listeners<> onDragOver1;
    engine::Listeners<> onDragOut1;

    /// The source id the keyboard presses with (pointer fingers are 0 and up).
    static constexpr int kKeyboard = -1;

    /// Appends the four delegates that run the entry points below.
    void Start() override;
    /// A hidden button lets go of what held it: no finger can lift from it any more.
    void OnDisable() override;

    // Entry points of the press and release rules.
    void onPress();
    void onRelease();
    void onDragOver() { onPress(); }
    void onDragOut() { onRelease(); }

    /// Applies a state: pressed (invokes `on`), normal (invokes `off`) or disabled.
    void Set(Type state);
    /// The silent disable: disabled look, no action.
    void Dis();
    void Show();
    void Hide();

    /// A finger (or the keyboard, kKeyboard) comes onto the button: the first one presses it.
    void SourceDown(int source, bool byDrag);
    /// A finger (or the keyboard) leaves: the last one releases it.
    void SourceUp(int source, bool byDrag);

    void OnPointerDown(const engine::PointerEvent& e) override { SourceDown(e.fingerId, false); }
    void OnPointerUp(const engine::PointerEvent& e) override { SourceUp(e.fingerId, false); }
    /// A finger that lifts over the button after sliding onto it leaves with an exit notice only.
    void OnPointerExit(const engine::PointerEvent& e) override { SourceUp(e.fingerId, false); }
    void OnDragOver(const engine::PointerEvent& e) override { SourceDown(e.fingerId, true); }
    void OnDragOut(const engine::PointerEvent& e) override { SourceUp(e.fingerId, true); }

private:
    void Invoke(const std::function<void()>& action) const {
        if (action) action();
    }
    void Look(engine::Vec3 scale, bool disabled) const;

    /// The fingers (and the keyboard) on the button now.
    std::vector<int> sources_;
};
