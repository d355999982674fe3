#pragma once
// The enemy cars of a race: the ones in play, the ones handed over before the player's car existed,
// and the player's weapons aimed at them. The race controller owns one for its scene; the list of
// cars in play is shared with the super bonuses, which keep it as long as they need it.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/Object.hpp"
#include "vehicles/RaceCalls.hpp"

class Car2DAIController;
class Car2DController;
class GUIPositionBar;

class EnemyRoster {
public:
    using EnemyList = RaceCalls::EnemyList;

    /// The enemy cars in play (`activeAIs`): one list for the whole scene.
    const std::shared_ptr<EnemyList> activeAIs = std::make_shared<EnemyList>();
    /// Set-ups of enemies handed over before the player's car existed, run when a run begins.
    std::vector<std::function<void()>> NonInitedAI;

    /// Brings `enemy` into play aimed at `car`: listed once, a target of each of the car's weapons
    /// once, and shown on the position bar (when there is one).
    void Add(Car2DAIController& enemy, Car2DController& car, GUIPositionBar* bar);
    /// Queues the set-up of an enemy that came before the player's car.
    void Wait(std::function<void()> setUp) { NonInitedAI.push_back(std::move(setUp)); }
    /// Runs the queued set-ups in order and forgets them.
    void RunWaiting();
    /// Takes `enemy` out of play and off the targets of every weapon of `cars`.
    void Remove(Car2DAIController& enemy, std::span<const engine::Ref<Car2DController>> cars);
    /// Every enemy in play dies without reward; none is in play after.
    void KillAll();
    /// Forgets the enemies in play (a new run).
    void Clear() { activeAIs->clear(); }
};
