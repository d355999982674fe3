#pragma once
// The level title and the 3-2-1-GO countdown before a race; at its end it starts the race through
// the callback it was given. It runs on game time, so a pause holds it.

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Text;
}  // namespace engine
class GUIControllsMessenger;

class GUIStartCouner : public engine::Component {
public:
    engine::Ref<engine::Text> Label;
    /// Holds the clip "timer_3_2_1", played for the title and each number.
    engine::Ref<engine::AnimationPlayer> anim;
    /// The level whose title was last shown.
    int currentlevel = -1;
    /// The running countdown, or none.
    engine::RoutineHandle counting;
    /// The controls, whose pause button the countdown hides while it runs.
    engine::Ref<GUIControllsMessenger> controlls;

    /// Abandons a countdown in progress (its callback never runs) and starts a new one from `from`
    /// down to GO for the level `levelNumber`; its title shows only when the level changed.
    void StartCounting(int levelNumber, int from, std::function<void()> callback);
    /// Abandons a countdown in progress: its callback never runs and its number leaves the screen.
    void Stop();

    static constexpr const char* kClip = "timer_3_2_1";
    /// Game seconds after each clip before the next step.
    static constexpr float kStepPause = 0.1f;
    /// Game seconds before the countdown begins.
    static constexpr float kLeadIn = 0.5f;

private:
    engine::Routine Counting(int levelNumber, int from, std::function<void()> callback);
    void Step(const std::string& text);
    void PauseButton(bool shown) const;
};
