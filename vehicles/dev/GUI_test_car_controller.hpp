#pragma once
// The test body of the HUD's developer scene: the car controls' shapes without any module. A tilt
// spins the body, a held turbo fades its blue from full to none, and each fire takes one of five
// bombs.

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "vehicles/Car2DModuleBase.hpp"

namespace engine {
class SceneObject;
}

class GUI_test_car_controller : public engine::Component, public ICarControlls {
public:
    /// Degrees per second the body spins at while a direction is held.
    static constexpr float kSpin = 150.0f;
    /// Turbo spent per call while held.
    static constexpr float kTurboStep = 0.005f;

    /// Turbo level 0 to 1 and bombs left.
    float turboBarel = 1.0f;
    int bombBarel = 5;
    /// The body: its rigid body spins, its sprite shows the turbo level.
    engine::Ref<engine::SceneObject> body;

    /// Spins the body at -sign(direction) x kSpin (0 for 0) and, while `turbo`, spends turbo and
    /// tints the body (0, 0, turbo level).
    void Set(int direction, bool turbo);

    void Accelerate(float /*direction*/) override {}
    void Rotate(float direction) override;
    void Turbo(bool Use) override;
    void Jump(bool /*Use*/) override {}
    void Fire() override {
        if (bombBarel > 0) --bombBarel;
    }

private:
    void Tint() const;
};
