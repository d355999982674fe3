#pragma once
// A scene helper: moves its target along its local x at a steady speed and, while enabled, plays an
// animation at once and again every 5 seconds of game time.

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class SceneObject;
}  // namespace engine

class MOVE : public engine::Component {
public:
    /// The object moved.
    engine::Ref<engine::SceneObject> GO;
    /// Units per second along the target's local x.
    float Speed = 0.0f;
    /// Played at once and every 5 seconds while enabled; may be absent.
    engine::Ref<engine::AnimationPlayer> Anim;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Replay();
    engine::RoutineHandle replay_;
};
