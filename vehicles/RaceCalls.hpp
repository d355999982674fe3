#pragma once
// The calls the vehicles make into the race controller and the race tally. The race sits above the
// vehicles, so its controller component implements this interface and installs itself when a race
// starts; with nothing installed (the garage, tests, developer scenes) every call does nothing and
// the race reads as not started.

#include <type_traits>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

class Car2DAIController;

class RaceCalls {
public:
    virtual ~RaceCalls() = default;

    /// The installed race controller, or a stand-in that does nothing when there is none.
    static RaceCalls& instance();
    /// The installed race controller, or null.
    static RaceCalls* Get() {
        engine::Component* c = installed_.Get();
        return c ? dynamic_cast<RaceCalls*>(c) : nullptr;
    }
    /// Installs the race controller; it counts until it is destroyed or another is installed.
    template <class T>
    static void Install(T& race) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<RaceCalls, T>,
                      "the race controller is a component that implements RaceCalls");
        installed_ = static_cast<engine::Component*>(&race);
    }
    static void Uninstall() { installed_.Reset(); }

    // Used by the race object pool's destructible obstacles (vehicles/pool/ObjectActor).
    /// The player's car loses the absolute value of `damage` in health; nothing without a car.
    virtual void HitMainCar(float /*damage*/) {}
    /// True from the end of the countdown until the race is finished or lost.
    virtual bool isStarted() const { return false; }

    // Used by the enemy cars (vehicles/Car2DAIController): their bites and deaths.
    /// The player's car is bitten: its health module changes by minus `damage`, bonus pool first;
    /// nothing without a car.
    virtual void EatMainCar(float /*damage*/) {}
    /// A rewarded kill of an enemy of `kind` (1 to 4, 4 the boss): counted for the kill mission,
    /// paid pack x (kind < 4 ? kind x 10 : 100) rubies, and the enemy taken off the active enemies.
    virtual void onAIKilled(int /*kind*/, Car2DAIController& /*enemy*/) {}
    /// An enemy leaving play without reward: only taken off the active enemies (nothing for null).
    virtual void onAIKilled(Car2DAIController* /*enemy*/) {}

private:
    static inline engine::Ref<engine::Component> installed_;
};
