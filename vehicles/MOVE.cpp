/*
 * Splits the work in two: Update shifts the target by Speed times the frame's delta, while a
 * coroutine started in OnEnable and stopped in OnDisable repeats the animation on its own timer.
 */
#include "vehicles/MOVE.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"

namespace {
constexpr float kReplaySeconds = 5.0f;
}

void MOVE::OnEnable() {
    replay_ = StartCoroutine(Replay());
}

void MOVE::OnDisable() {
    StopCoroutine(replay_);
}

void MOVE::Update() {
    engine::SceneObject* go = GO.Get();
    if (!go) return;
    engine::Transform& t = go->GetTransform();
    const engine::Vec3 p = t.LocalPosition();
    // Local z is set to 0 at every step, whatever it was before.
    t.SetLocalPosition({p.x + Speed * engine::Time::DeltaTime(), p.y, 0.0f});
}

engine::Routine MOVE::Replay() {
    while (true) {
        if (engine::AnimationPlayer* anim = Anim.Get()) anim->Play();
        co_await engine::WaitSeconds{kReplaySeconds};
    }
}
