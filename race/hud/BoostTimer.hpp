#pragma once
// The HUD countdown of a running super bonus (cloud, meteor shower, freeze storm): the bonus's icon
// as a radial fill that empties over the bonus's duration in game time, with the game world tinted
// in the bonus's colour meanwhile. The super bonuses start and stop it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Image;
}  // namespace engine
class GUIColorTint;

class BoostTimer : public engine::Component {
public:
    /// One bonus kind: its name, its icon (an image with a radial fill) and its world tint.
    struct TimerSettings {
        std::string Name;
        engine::Ref<engine::Image> Ico;
        engine::Color EffectColor;
    };

    std::vector<TimerSettings> Icons;
    bool init = false;
    engine::Ref<GUIColorTint> Tint;
    /// Seconds left, and the duration of the running countdown.
    float t = 0.0f;
    float time = 0.0f;
    /// Index into Icons of the running bonus.
    int number = 0;
    /// The tint's colour when the countdown started.
    engine::Color effectstart{0.0f, 0.0f, 0.0f, 0.0f};
    /// The animation on the timer's own object, found on first use.
    engine::Ref<engine::AnimationPlayer> anim;

    /// Keeps the world tint to use; once per scene.
    void Init(GUIColorTint& tint);
    /// Starts a countdown of `duration` seconds for the bonus `name`. A countdown already running
    /// stops first and its icon goes; before Init, or with no icons, nothing shows.
    void StartTimer(float duration, std::string_view name);
    /// Ends a running countdown on its next frame, restoring the tint as at its end.
    void Stop() { t = 0.0f; }
    /// The index of the first icon named `name`; 0 when none is.
    int Number(std::string_view name) const;

    /// A timer switched off during a countdown picks it up again with the time it had left.
    void OnEnable() override;

    static constexpr const char* kNotInited = "BoostTimer Not inited";
    /// The names the super bonuses start it with.
    static constexpr const char* kCloud = "Cloud";
    static constexpr const char* kMeteors = "Meteors";
    static constexpr const char* kFrozen = "Frozen";

private:
    engine::Routine Countdown();
    void ShowIcon(bool shown) const;

    engine::RoutineHandle countdown_;
};
