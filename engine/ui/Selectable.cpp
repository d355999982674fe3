/*
 * Counts presses and hovers from pointer events and combines them with the interactable checks
 * into a state, which LateUpdate polls to tint a graphic. Buttons and toggles put the same
 * active-and-interactable gate in front of their clicks. Toggle changes go through one routine
 * that also keeps the group consistent.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The walk starts at the object itself. Disabled groups are skipped, and a group that ignores
    // its parents ends the walk only after its own flag has been checked.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* g = t->Object().GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The order sets the priority: a widget both pressed and hovered shows Pressed.
    if (presses_ > 0) return SelectionState::Pressed;
    if (hovers_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++presses_;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // OnDisable zeroes the counts, so a release can follow a press that is no longer counted; a
    // negative count would swallow the next press.
    if (presses_ > 0) --presses_;
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    ++hovers_;
}

void Selectable::OnPointerExit(const PointerEvent&) {
    if (hovers_ > 0) --hovers_;
}

void Selectable::LateUpdate() {
    if (!colorTransition) return;
    Graphic* g = Target();
    if (!g) return;
    switch (State()) {
        case SelectionState::Normal:
            g->SetTint(colors.normal);
            break;
        case SelectionState::Highlighted:
            g->SetTint(colors.highlighted);
            break;
        case SelectionState::Pressed:
            g->SetTint(colors.pressed);
            break;
        case SelectionState::Disabled:
            g->SetTint(colors.disabled);
            break;
    }
}

void Selectable::OnDisable() {
    presses_ = 0;
    hovers_ = 0;
    if (Graphic* g = Target(); g && colorTransition) g->SetTint(colors.normal);
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Toggle::Start() {
    Apply(isOn_, false);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    ToggleGroup* g = group.Get();
    if (g && !on && isOn_ && !g->allowSwitchOff) return;  // the last one on stays on
    const bool changed = on != isOn_;
    isOn_ = on;
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(on);
    // Runs even when the state did not change: if two toggles of a group both begin on, the one
    // whose Start runs last stays on.
    if (g && on) {
        // Switch the others of the group off, notifying them as a tap would.
        for (Toggle* t : Engine::Get().FindObjectsOfType<Toggle>()) {
            if (t != this && t->group == group && t->isOn_) {
                // Set directly, because Apply(false) would refuse while allowSwitchOff is false.
                t->isOn_ = false;
                if (Graphic* m = t->graphic.Get()) m->SetEnabled(false);
                if (notify) t->onValueChanged.Invoke(false);
            }
        }
    }
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
