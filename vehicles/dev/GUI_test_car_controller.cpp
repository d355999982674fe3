/*
 * Turns tilt and turbo input into the spin and blue tint of a plain body; Set passes one frame's
 * input on to Rotate and Turbo.
 */
#include "vehicles/dev/GUI_test_car_controller.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
/// At or below this the turbo is spent.
constexpr float kEmpty = 0.001f;
}  // namespace

void GUI_test_car_controller::Set(int direction, bool turbo) {
    Rotate(static_cast<float>(direction));
    Turbo(turbo);
}

void GUI_test_car_controller::Rotate(float direction) {
    engine::SceneObject* b = body.Get();
    auto* rigidbody = b ? b->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!rigidbody) return;
    const float sign = direction > 0.0f ? 1.0f : (direction < 0.0f ? -1.0f : 0.0f);
    // Set outright rather than added, so direction 0 stops the spin at once and 1 gives -150.
    rigidbody->SetAngularVelocity(-sign * kSpin);
}

void GUI_test_car_controller::Turbo(bool Use) {
    if (!Use) return;
    turboBarel = std::clamp(turboBarel, 0.0f, 1.0f);
    // Painted before the step: the first call shows 1.0 and leaves 0.995, and an empty turbo shows
    // one call late.
    Tint();
    turboBarel -= kTurboStep;
    if (turboBarel <= kEmpty) turboBarel = 0.0f;
}

void GUI_test_car_controller::Tint() const {
    engine::SceneObject* b = body.Get();
    if (auto* sprite = b ? b->GetComponentInChildren<engine::SpriteRenderer>() : nullptr)
        sprite->color = {0.0f, 0.0f, turboBarel, 1.0f};
}
