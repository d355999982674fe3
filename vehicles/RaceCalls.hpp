#pragma once
// The calls the vehicles make into the race controller and the race tally. The race sits above the
// vehicles, so its controller component implements this interface and installs itself when a race
// starts (RaceCalls::Install); the vehicles call RaceCalls::Use(), which with nothing installed (the
// garage, tests, developer scenes) is a stand-in whose calls do nothing and whose race reads as not
// started.

#include <vector>

#include "engine/Installed.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}

class Car2DAIController;

class RaceCalls : public engine::Installed<RaceCalls> {
public:
    virtual ~RaceCalls() = default;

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
    /// paid game_rules::KillReward rubies, and the enemy taken off the active enemies.
    virtual void onAIKilled(int /*kind*/, Car2DAIController& /*enemy*/) {}
    /// An enemy leaving play without reward: only taken off the active enemies (nothing for null).
    virtual void onAIKilled(Car2DAIController* /*enemy*/) {}

    // Used by the pickups (vehicles/pool/CollectibleItem), the level turrets
    // (vehicles/weapons/TurelLogic) and the player's car: the flip observer (vehicles/CarObserver)
    // and the gadget module (vehicles/Car2DGadgetsModule).
    /// Pickup kinds; the numbers are fixed, level files and pickups carry them.
    enum class enItem : int { Rubin = 0, Health, Nitro, Rocket, Flip, Cloud, Metor, Freeze, Enigma, Ticket };
    /// A pickup of `item` worth `amount` was taken (a flip pays that percent of the turbo maximum);
    /// nothing while the race has no player car.
    virtual void Collect(enItem /*item*/, int /*amount*/) {}
    /// A ticket lying at the whole-number position `x` was taken.
    virtual void CollectTicket(int /*x*/) {}
    /// The player's car once the race has set it up (the race tally's p_car); null before.
    virtual engine::SceneObject* p_car() const { return nullptr; }
    /// The flip counts of the current race for the flip missions.
    virtual int MissionFrontFlip() const { return 0; }
    virtual void MissionFrontFlip(int /*count*/) {}
    virtual int MissionBackFlip() const { return 0; }
    virtual void MissionBackFlip(int /*count*/) {}
    /// Shows or hides the HUD's bomb regenerator, which adds one bomb to the player's car each time
    /// it completes; nothing without a HUD.
    virtual void SetRegarger(bool /*shown*/) {}

    /// The race's list of active enemy cars: one list object for the whole race, shared with the
    /// super bonuses (vehicles/weapons/SuperBonusesManager), so they see every car the race adds or
    /// removes.
    using EnemyList = std::vector<engine::Ref<Car2DAIController>>;

    // Used by the enemy death marker (vehicles/weapons/MarkerDeathEnemies).
    /// Set before a kill zone destroys the player's car, so that death offers no revive.
    virtual void isRestoreBoostWasShowed(bool /*shown*/) {}
};
