#pragma once
// The calls the vehicles make into the race controller and the race tally. The race sits above the
// vehicles, so it implements this interface and installs it when a race starts; with nothing
// installed every call does nothing and the race reads as not started (the garage, test scenes).

#include <memory>

class RaceCalls {
public:
    virtual ~RaceCalls() = default;

    /// The installed race, or a stand-in that does nothing when there is none.
    static RaceCalls& instance();
    /// Installs the race's calls (null removes them).
    static void Install(std::unique_ptr<RaceCalls> calls);

    // Used by the race object pool's destructible obstacles (vehicles/pool/ObjectActor).
    /// The player's car loses the absolute value of `damage` in health; nothing without a car.
    virtual void HitMainCar(float /*damage*/) {}
    /// True from the end of the countdown until the race is finished or lost.
    virtual bool isStarted() const { return false; }
};
