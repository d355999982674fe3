#pragma once
// The Back key, read every frame on the persistent object "_quitChecker": it closes the top window
// of the Back stack first, and otherwise does what the current global state asks.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Installed.hpp"
#include "engine/Routine.hpp"

/// The calls the Back key makes on the running race; the race controller implements this and
/// installs itself (Install) while its race runs. With none installed Back does nothing in a race.
class RacePauseCalls : public engine::Installed<RacePauseCalls> {
public:
    virtual ~RacePauseCalls() = default;
    /// Back in state Race: pauses the race.
    virtual void PauseRace() = 0;
    /// Back in state PausedRace: resumes it.
    virtual void ResumeRace() = 0;
};

class QuitGame : public engine::Component {
public:
    /// Doors to the screens of the subsystems above the core that are not built yet; each is empty
    /// until its subsystem installs it, and an empty one does nothing.
    struct Hooks {
        /// Closes the garage (Shop).
        std::function<void()> hideShop;
    };
    static inline Hooks hooks;

    /// How long after a first Back press in the menu a second one quits, in game seconds.
    static constexpr float kEscapeWindow = 1.2f;

    /// True during the window after a first Back press in the menu.
    bool isEscape = false;

    void Update() override;
    /// The quit step: quits when armed, else arms the double press for kEscapeWindow seconds.
    void Escape();

private:
    void OnBack();
    engine::Routine escapeTrueForSeconds(float seconds);
};
