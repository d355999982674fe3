#pragma once
// The Back key, read every frame on the persistent object "_quitChecker": it closes the top window
// of the Back stack first, and otherwise does what the current global state asks.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

class QuitGame : public engine::Component {
public:
    /// Doors to the screens of the subsystems that build on the core; each is empty until its
    /// subsystem installs it, and an empty one does nothing.
    struct Hooks {
        /// Closes the garage (Shop).
        std::function<void()> hideShop;
        /// Pauses the running race (Race).
        std::function<void()> pauseRace;
        /// Resumes the paused race (PausedRace).
        std::function<void()> resumeRace;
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
