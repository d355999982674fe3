#pragma once
// The calls the race HUD makes on the race controller. The controller implements this interface on
// its component and installs itself when a race sets up (Install); the widgets ask for it with Get()
// and, without one (a HUD shown on its own), skip these calls. What the controller calls on the HUD is the
// widgets' own public API.

#include "core/Progress.hpp"
#include "engine/Installed.hpp"

class RaceHudCalls : public engine::Installed<RaceHudCalls> {
public:
    virtual ~RaceHudCalls() = default;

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
};
