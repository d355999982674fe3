#pragma once
// The calls the level streaming and the arena and mission configuration make on the race controller
// RaceLogic. The controller implements this interface on its component and installs itself when a
// race sets up; without one (a developer scene that does without) enemies are not handed over and
// no mission counts. What the controller calls on the builder, the tally and the configuration is
// their own public API.

#include <type_traits>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"

class Car2DAIController;

class RaceLogicCalls {
public:
    virtual ~RaceLogicCalls() = default;

    /// The installed race controller, or null.
    static RaceLogicCalls* instance() {
        engine::Component* c = installed_.Get();
        return c ? dynamic_cast<RaceLogicCalls*>(c) : nullptr;
    }
    /// Installs the race controller; it counts until it is destroyed or another is installed.
    template <class T>
    static void Install(T& race) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<RaceLogicCalls, T>,
                      "the race controller is a component that implements RaceLogicCalls");
        installed_ = static_cast<engine::Component*>(&race);
    }
    static void Uninstall() { installed_.Reset(); }

    /// Hands a streamed enemy car to the race: the controller switches its object on, shows the
    /// body of `kind` (1 to 4, above 3 a boss), aims it at the player's car and counts it among the
    /// active enemies (or queues it until the player's car exists).
    virtual void InitAI(Car2DAIController& enemy, int kind) = 0;
    /// The streaming takes an enemy car out of play without a death (evicted for a newer entry, or
    /// the level starts again): the controller drops it from the active enemies and the weapons'
    /// targets.
    virtual void AILeft(Car2DAIController& /*enemy*/) {}
    /// The counter of the run that counts towards a mission kind: kills, distance, forward flips,
    /// backward flips, rubies; 0 for `None`.
    virtual int MissionCount(Progress::MissionType type) const = 0;

private:
    static inline engine::Ref<engine::Component> installed_;
};
