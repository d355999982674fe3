#include "core/ui/ButtonAnimatorController.hpp"

#include "engine/Time.hpp"
#include "engine/Transform.hpp"

void ButtonAnimatorController::OnEnable() {
    _basicScale = GetTransform().LocalScale();
    if (isAnimation) anim = StartCoroutine(Pulse());
}

void ButtonAnimatorController::OnDisable() {
    // A pulse left running would fight the scale put back here, and enabling again starts a new one.
    StopCoroutine(anim);
    GetTransform().SetLocalScale(_basicScale);
}

void ButtonAnimatorController::OnPointerDown(const engine::PointerEvent&) {
    SetFlag(false);
    ScaleBy(scaleCoofClick);
}

void ButtonAnimatorController::OnPointerEnter(const engine::PointerEvent&) {
    SetFlag(false);
    ScaleBy(scaleCoofOver);
}

void ButtonAnimatorController::OnPointerUp(const engine::PointerEvent&) {
    SetFlag(true);
    ScaleBy(1.0f);
}

void ButtonAnimatorController::OnPointerExit(const engine::PointerEvent&) {
    SetFlag(true);
    ScaleBy(1.0f);
}

engine::Routine ButtonAnimatorController::Pulse() {
    for (;;) {
        float t = 0.0f;
        while (flag && t < timeAnimation) {
            t += engine::Time::DeltaTime();
            ScaleBy(Curve.Evaluate(t));
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{0.1f};
    }
}

void ButtonAnimatorController::ScaleBy(float factor) {
    GetTransform().SetLocalScale(_basicScale * factor);
}

void ButtonAnimatorController::SetFlag(bool value) {
    if (isAnimation) flag = value;
}
