#pragma once
// Widgets that take input: the shared interactable flag and colour states, buttons and toggles.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace engine {

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

/// Tints of the target graphic in each state.
struct ColorBlock {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// The base of buttons, toggles and sliders: whether it reacts, and the tint that shows its state
/// on a target graphic (the graphic on its own object unless set).
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    Selectable() = default;
    /// A copy starts neither pressed nor hovered.
    Selectable(const Selectable& o)
        : Component(o),
          targetGraphic(o.targetGraphic),
          colors(o.colors),
          colorTransition(o.colorTransition),
          interactable_(o.interactable_) {}

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Its own flag and those of the canvas groups above it all allow input.
    bool IsInteractable() const;
    SelectionState State() const;

    /// The graphic tinted by the state; its own object's graphic when not set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    /// Tints the target graphic by state.
    bool colorTransition = true;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Graphic* Target() const;

private:
    bool interactable_ = true;
    int presses_ = 0;
    int hovers_ = 0;
};

/// A button: a click (press and release on it) runs its listeners while it is interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    /// Scene-bound listeners (Bind) run before code listeners (Add), each in the order added.
    Listeners<> onClick;
    /// Return clicks it while it is shown and nothing covers its centre: the main button of a
    /// window, as Back (Escape) is the way out of it.
    bool isDefault = false;
    /// Clicks it from code, as a tap would (nothing while not interactable).
    void Click();
    void OnPointerClick(const PointerEvent& e) override;
};

class Toggle;

/// Keeps at most one toggle of the group on (none only when switching off is allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
};

/// A toggle: a click flips it; its graphic (a check mark) shows while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    /// Sets the state and tells the listeners when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    /// Raised with the new state.
    Listeners<bool> onValueChanged;
    /// Shown while the toggle is on.
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;

    void OnPointerClick(const PointerEvent& e) override;
    void Start() override;

private:
    void Apply(bool on, bool notify);
    bool isOn_ = false;
};

}  // namespace engine
