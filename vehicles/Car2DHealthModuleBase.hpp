#pragma once
// Health: hit points in a gauge, damage and healing, a report of every change to the owner and to a
// damage-degree listener, and the snap of a nearly empty gauge to exactly 0 (the owner's death).
// "ChangeHealth" sent up the parent chain of a car part reaches it.

#include <functional>

#include "engine/Message.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "vehicles/Barrel.hpp"
#include "vehicles/Car2DModuleBase.hpp"

class Car2DHealthModuleBase : public Car2DModuleBase, public IHealthModule {
public:
    /// Told the health in percent of the maximum after every applied change.
    std::function<void(float)> DetailDamage;
    /// Start maximum; the tuning overwrites it.
    float BaseValue = 100.0f;

    /// The health gauge, added to the car object on first use.
    Barrel& _Barrel();

    void Init(std::function<void(float)> detailDamage, std::function<void()> changed) override;
    /// Gauge maximum and value = `value`, then the zero snap.
    void UpdateModuleValue(float value) override;
    /// ChangeHealth by `percent` of the maximum (negative damages).
    void IncreaseHealth(float percent) override;
    /// The signed change, clamped to 0..maximum; negative is damage. Only while initialised and on.
    void ChangeHealth(float amount) override;
    /// A gauge below 0.05 on a module that is on becomes exactly 0.
    virtual void OnHealthChange();

    /// "ChangeHealth" (float; an int is widened) reaches ChangeHealth, the player's pool included.
    static void DeclareMessages(engine::MessageTable& t);

protected:
    void onModuleEnable() override;
    void onModuleDisable() override;
    void onModuleInited() override {}

private:
    engine::Ref<Barrel> _barrel;
};

/// The player's health: a bonus pool in front of the gauge, filled by the pre-race booster.
class Car2DHealthModule : public Car2DHealthModuleBase {
public:
    /// Called at every change of the pool.
    std::function<void()> boosterCallback;

    float HealthBoost() const { return _healthBoost; }
    /// Stores the amount and calls boosterCallback.
    void HealthBoost(float amount);

    /// While the pool is positive it takes the whole change.
    void ChangeHealth(float amount) override;
    /// Refused while the pool is positive.
    void IncreaseHealth(float percent) override;
    /// Ramps the pool from 0 to `amount` over a third of a second of game time.
    engine::RoutineHandle LerpFloat(float amount);

private:
    float _healthBoost = 0.0f;
};
