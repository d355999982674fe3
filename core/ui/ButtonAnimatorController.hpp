#pragma once
// Pointer feedback on an interface element: it grows while the pointer is over it, shrinks while it
// is pressed, and can pulse by a curve while left alone.

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"
#include "engine/anim/Curve.hpp"
#include "engine/ui/PointerEvents.hpp"

class ButtonAnimatorController : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler,
                                 public engine::PointerExitHandler,
                                 public engine::PointerEnterHandler {
public:
    /// Scale factor while the pointer is over the element.
    float scaleCoofOver = 1.05f;
    /// Scale factor while it is pressed.
    float scaleCoofClick = 0.95f;
    /// Run the idle pulse.
    bool isAnimation = false;
    /// Seconds of one pulse.
    float timeAnimation = 1.0f;
    /// Kept with the scene data; the pulse follows `Curve` alone.
    float scaleCoofAnimation = 1.05f;
    /// The element's local scale when it was enabled.
    engine::Vec3 _basicScale{1.0f, 1.0f, 1.0f};
    /// Scale factor over the pulse time.
    engine::AnimationCurve Curve;
    /// The running pulse.
    engine::RoutineHandle anim;
    /// The pulse may advance; pointer presses and hovers hold it.
    bool flag = true;

    void OnEnable() override;
    /// Puts the enable-time scale back and stops the pulse.
    void OnDisable() override;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;

private:
    engine::Routine Pulse();
    /// Scale := `_basicScale` times `factor`.
    void ScaleBy(float factor);
    /// Holds (false) or frees (true) the pulse when there is one.
    void SetFlag(bool value);
};
