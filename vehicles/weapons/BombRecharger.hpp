#pragma once
// The bomb regenerator's indicator: while its object is shown it plays its animation, waits 12.2
// seconds of real time (so also while the game is paused), hands out one bomb through its callback
// and starts over. The race HUD shows it with a callback that gives the player's car a bomb; the
// garage shows it without one.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
}

class BombRecharger : public engine::Component {
public:
    /// Real seconds from one bomb to the next.
    static constexpr float kInterval = 12.2f;

    /// The object's animation, looked up on first use.
    engine::Ref<engine::AnimationPlayer> _anim;
    /// Run at the end of every wait; may be none.
    std::function<void()> callback;

    /// Invokes the callback when one is set.
    void Callback() const {
        if (callback) callback();
    }

    /// Each showing starts the wait from the beginning; hiding the object (or switching the
    /// component off) ends it, so one indicator never runs two waits side by side.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Regenerate();
    engine::AnimationPlayer* Animation();

    engine::RoutineHandle loop_;
    bool looked_ = false;
};
