#include "core/ui/AnimScale0.hpp"

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"

void AnimScale0::OnEnable() {
    engine::AnimationPlayer* player = anim.Get();
    if (!player) {
        engine::Debug::LogWarning("AnimScale0 on \"" + Owner().Name() + "\" has no animation");
        return;
    }
    // Windows open while the game is paused (time scale 0) and must still animate.
    player->unscaledTime = true;
    player->Play();
}
