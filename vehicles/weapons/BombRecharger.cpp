/*
 * Runs one endless regeneration loop per showing; the handle in loop_ lets a new showing or a hide
 * cancel the loop before it.
 */
#include "vehicles/weapons/BombRecharger.hpp"

#include "core/Utilities.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"

void BombRecharger::OnEnable() {
    StopCoroutine(loop_);
    loop_ = StartCoroutine(Regenerate());
}

void BombRecharger::OnDisable() {
    StopCoroutine(loop_);
}

engine::AnimationPlayer* BombRecharger::Animation() {
    if (!looked_) {
        // Set even when the lookup finds nothing, so the search runs once.
        looked_ = true;
        _anim = GetComponent<engine::AnimationPlayer>();
    }
    return _anim.Get();
}

engine::Routine BombRecharger::Regenerate() {
    for (;;) {
        Utilities::RunActor(Animation(), true);
        co_await Utilities::WaitForRealSecondsImpl(kInterval);
        Callback();
    }
}
