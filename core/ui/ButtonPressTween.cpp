#include "core/ui/ButtonPressTween.hpp"

#include <exception>
#include <string>

#include "core/ui/ClickSound.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

template <class Self>
class ButtonFeedback<Self>::Running {
public:
    explicit Running(Self& self) { current = self; }
    ~Running() { current.Reset(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

template <class Self>
void ButtonFeedback<Self>::Init() {
    if (mStarted) return;
    mStarted = true;
    mScale = static_cast<Self&>(*this).PickTarget().GetTransform().LocalScale();
}

template <class Self>
bool ButtonFeedback<Self>::WidgetReacts() const {
    const engine::Selectable* widget = GetComponent<engine::Selectable>();
    return widget == nullptr || (widget->IsActiveAndEnabled() && widget->IsInteractable());
}

template <class Self>
void ButtonFeedback<Self>::Click() {
    if (current || !WidgetReacts()) return;
    try {
        const Running running(static_cast<Self&>(*this));
        onClick.Invoke();
        if (sound) PlayClickSound();
    } catch (const std::exception& ex) {
        engine::Debug::LogError("Click handler of \"" + Owner().Name() + "\" failed: " + ex.what());
    } catch (...) {
        engine::Debug::LogError("Click handler of \"" + Owner().Name() + "\" failed");
    }
}

template <class Self>
void ButtonFeedback<Self>::Press(bool pressed) {
    if (current || (pressed && !WidgetReacts())) return;
    const Running running(static_cast<Self&>(*this));
    Init();
    if (!Enabled()) return;
    const engine::Vec3 to =
        pressed ? engine::Vec3{mScale.x * pressedScale.x, mScale.y * pressedScale.y, mScale.z} : mScale;
    engine::TweenScale::Begin(static_cast<Self&>(*this).PickTarget(), scaleDuration, to).ease =
        engine::Ease::InOutQuad;
}

template class ButtonFeedback<ButtonPressTween>;
template class ButtonFeedback<ButtonClickEvent>;

void ButtonPressTween::OnPointerClick(const engine::PointerEvent&) {
    Click();
}

void ButtonPressTween::OnPointerDown(const engine::PointerEvent&) {
    Press(true);
}

void ButtonPressTween::OnPointerUp(const engine::PointerEvent&) {
    Press(false);
}

engine::SceneObject& ButtonPressTween::PickTarget() {
    if (!scaleTarget) scaleTarget = GetComponent<engine::RectTransform>();
    engine::RectTransform* target = scaleTarget.Get();
    return target ? target->Owner() : Owner();
}

void ButtonClickEvent::OnPointerClick(const engine::PointerEvent&) {
    OnClick();
}

void ButtonClickEvent::OnPointerDown(const engine::PointerEvent&) {
    OnPress(true);
}

void ButtonClickEvent::OnPointerUp(const engine::PointerEvent&) {
    OnPress(false);
}

engine::SceneObject& ButtonClickEvent::PickTarget() {
    if (!scaleTarget) scaleTarget = Owner();
    engine::SceneObject* target = scaleTarget.Get();
    return target ? *target : Owner();
}
