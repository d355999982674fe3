/*
 * Hits and heals go through ChangeHealth, which clamps the gauge, reports the percentage and lets
 * OnHealthChange snap a remnant to zero. Changes reach the gauge only after Init and while the
 * module is enabled, whereas UpdateModuleValue refills it at any time. The player's subclass
 * overrides ChangeHealth, so messages and percentage heals meet its bonus pool first.
 */
#include "vehicles/Car2DHealthModuleBase.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace {
constexpr float kDeadBelow = 0.05f;
}

Barrel& Car2DHealthModuleBase::_Barrel() {
    if (!_barrel) _barrel = &Owner().AddComponent<Barrel>();
    return *_barrel;
}

void Car2DHealthModuleBase::Init(std::function<void(float)> detailDamage, std::function<void()> changed) {
    DetailDamage = std::move(detailDamage);
    Barrel& b = _Barrel();
    b.callback = std::move(changed);
    b.MaxValue = BaseValue;
    b.Value(BaseValue);
    moduleInited(true);
}

void Car2DHealthModuleBase::UpdateModuleValue(float value) {
    Barrel& b = _Barrel();
    b.MaxValue = value;
    b.Value(value);
    OnHealthChange();
}

void Car2DHealthModuleBase::IncreaseHealth(float percent) {
    // Through the virtual call, so the player's pool sees it.
    ChangeHealth(_Barrel().MaxValue / 100.0f * percent);
}

void Car2DHealthModuleBase::ChangeHealth(float amount) {
    if (!moduleInited() || !moduleEnabled()) return;
    Barrel& b = _Barrel();
    // With a maximum of 200 and 150 left, a change of -20 leaves 130 and reports 65 percent.
    b.Value(std::clamp(b.Value() + amount, 0.0f, b.MaxValue));
    if (DetailDamage) DetailDamage(b.Value() / b.MaxValue * 100.0f);
    OnHealthChange();
}

void Car2DHealthModuleBase::OnHealthChange() {
    Barrel& b = _Barrel();
    if (moduleEnabled() && b.Value() < kDeadBelow) b.Value(0.0f);
}

void Car2DHealthModuleBase::onModuleEnable() {
    _Barrel().Enable = true;
    // With no bonus pool in front, a zero change repeats the report and the zero snap, which
    // OnHealthChange skips while the module is off.
    ChangeHealth(0.0f);
}

void Car2DHealthModuleBase::onModuleDisable() {
    _Barrel().Enable = false;
}

void Car2DHealthModuleBase::DeclareMessages(engine::MessageTable& t) {
    t.On<&Car2DHealthModuleBase::ChangeHealth>("ChangeHealth");
}

void Car2DHealthModule::HealthBoost(float amount) {
    _healthBoost = amount;
    if (boosterCallback) boosterCallback();
}

void Car2DHealthModule::ChangeHealth(float amount) {
    if (_healthBoost > 0.0f) {
        // The pool takes the whole change; a hit larger than the pool takes it below 0 and the
        // surplus is not passed on.
        HealthBoost(_healthBoost + amount);
        return;
    }
    Car2DHealthModuleBase::ChangeHealth(amount);
}

void Car2DHealthModule::IncreaseHealth(float percent) {
    // The base method calls the virtual ChangeHealth, so without this test a heal would be added
    // to the pool.
    if (_healthBoost <= 0.0f) Car2DHealthModuleBase::IncreaseHealth(percent);
}

engine::RoutineHandle Car2DHealthModule::LerpFloat(float amount) {
    return StartCoroutine(RampPool<Car2DHealthModule>(*this, &Car2DHealthModule::HealthBoost, amount));
}
