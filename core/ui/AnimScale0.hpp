#pragma once
// Plays an element's show animation each time the element is switched on.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class AnimationPlayer;
}

class AnimScale0 : public engine::Component {
public:
    /// The player whose default clip shows the element (set in the scene).
    engine::Ref<engine::AnimationPlayer> anim;

    /// Plays the clip forward, on real time like every interface animation.
    void OnEnable() override;
};
