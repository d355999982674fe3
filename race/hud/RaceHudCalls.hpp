#pragma once
// The calls the race HUD makes on the race controller. The controller implements this interface on
// its component and installs itself when a race sets up; without one (a HUD shown on its own) the
// widgets skip these calls. What the controller calls on the HUD is the widgets' own public API.

#include <type_traits>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"

class RaceHudCalls {
public:
    virtual ~RaceHudCalls() = default;

    /// The installed race controller, or null.
    static RaceHudCalls* instance() {
        engine::Component* c = installed_.Get();
        return c ? dynamic_cast<RaceHudCalls*>(c) : nullptr;
    }
    /// Installs the race controller; it counts until it is destroyed or another is installed.
    template <class T>
    static void Install(T& race) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<RaceHudCalls, T>,
                      "the race controller is a component that implements RaceHudCalls");
        installed_ = static_cast<engine::Component*>(&race);
    }
    static void Uninstall() { installed_.Reset(); }

    /// Clears the controller's `TakeTurbo` flag (set when a turbo pickup stopped a turbo in use) and
    /// says whether it was set.
    virtual bool ConsumeTakeTurbo() = 0;
    /// The mission counter that counts towards a mission kind: kills, distance, forward or backward
    /// flips, rubies; 0 for `None`.
    virtual int MissionCount(Progress::MissionType type) const = 0;
    /// `MissionRubyGated`: the rubies the info bars show.
    virtual void SetMissionRubyGated(int rubies) = 0;
    /// `MissionCurrentDistance`: the car's distance from the start, written by the position bar.
    virtual void SetMissionCurrentDistance(int distance) = 0;
    /// Sets the player car's `AnDeath`, so it ignores health changes and cannot die.
    virtual void SetCarAnDeath() = 0;
    /// The won mission's path (time frozen 2 s later, then the result window).
    virtual void ShowWinWindowMissions() = 0;
    /// The player car's distance: the x of its local position (0 without a car).
    virtual float CarDistance() const { return 0.0f; }
    /// Replays the running level (`Restart` of the controller); the second-car offer calls it.
    virtual void Restart() {}

private:
    static inline engine::Ref<engine::Component> installed_;
};
