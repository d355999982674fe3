#pragma once
// Debug drawing of the physics world: every shape and joint over the world, for screenshots.

#include <cstdint>

#include "engine/Component.hpp"

namespace engine {

/// While enabled on an active object, draws every shape and joint of the physics world through the
/// first world camera, over the world and under every canvas.
class PhysicsDebugDraw : public Component {
public:
    PhysicsDebugDraw() = default;
    PhysicsDebugDraw(const PhysicsDebugDraw& other) : Component(other) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t pass_ = 0;
};

}  // namespace engine
