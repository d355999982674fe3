#pragma once
// The calls the level streaming and the arena and mission configuration make on the race controller
// RaceLogic. The controller implements this interface on its component and installs itself when a
// race sets up (Install); the callers ask for it with Get(), and without one (a developer scene that does without) enemies are not handed over and
// no mission counts. What the controller calls on the builder, the tally and the configuration is
// their own public API.

#include "core/Progress.hpp"
#include "engine/Installed.hpp"

class Car2DAIController;

class RaceLogicCalls : public engine::Installed<RaceLogicCalls> {
public:
    virtual ~RaceLogicCalls() = default;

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
};
