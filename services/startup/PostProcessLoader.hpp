#pragma once
// The splash scene's loader: brings up every service in a fixed order, sets the day-based flags
// of the records, shows the splash for 6 s of game time and loads "Menu".

#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class SceneObject;
}

class PostProcessLoader final : public engine::Component {
public:
    /// Seconds of game time the splash is shown before "Menu" loads.
    static constexpr float kSplashSeconds = 6.0f;

    /// The splash animation's object, hidden until shown.
    engine::Ref<engine::SceneObject> anim;
    /// The game's version text, copied into the settings record.
    std::string version;

    /// Starts the services and the splash routine.
    void Start() override;
    /// On resume, hides the delivered notifications.
    void OnApplicationPause(bool paused) override;

    /// Sets the daily bonus due after a day since it was last taken, and ends the streak after two.
    static void InitAll();

private:
    engine::Routine showSplash1();
    engine::Routine showSplash2();
    engine::Routine WaitAnConnetToGamecenter();
};
