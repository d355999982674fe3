#include "vehicles/CarsValues.hpp"

#include <algorithm>
#include <string>

#include "core/Configs.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

namespace {

constexpr float kTurboScale = 100.0f;
constexpr float kWheelBounciness = 0.5f;

/// Refuses a load whose `value` is not above 0 (NaN included), saying which field it was.
bool Positive(float value, const char* field, std::string_view asset) {
    if (value > 0.0f) return true;
    xmlClassTemplate::detail::LogLoadError(asset, std::string(field) + " must be above 0");
    return false;
}

bool AllPositive(const std::vector<float>& table, const char* field, std::string_view asset) {
    for (const float v : table) {
        if (!Positive(v, field, asset)) return false;
    }
    return true;
}

void CopySuspension(const CarsValues::Suspansion& s, Car2DSuspensionModuleBase& m) {
    m.BodyMass = s.BodyMass;
    m.WheelMass = s.WheelMass;
    m.SpringMass = s.SpringMass;
    m.Distance = s.Distance;
    m.Frequency = s.Frequency;
    m.WheelsFriction = s.WheelsFriction;
    m.Damping = s.Damping;
    m.RotationAcceleration = s.RotationAcceleration;
}

void CopyTurboGauge(const CarsValues::Turbo& t, Car2DPowerModuleBase& m) {
    Barrel& b = m._Barrel();
    b.MaxValue = t.MaxValue * kTurboScale;
    b.Value(t.Value * kTurboScale);
    b.UsageValue = t.UsageValue * kTurboScale;
}

}  // namespace

std::optional<CarsValues::StartData> CarsValues::StartData::GetCarSettings(bool isAi, int num) {
    return LoadDataByFileName(isAi ? std::string("AIStartValue") : "CarStartValue_" + std::to_string(num));
}

std::optional<CarsValues::StartData> CarsValues::StartData::GetCurrentAISettings(int num) {
    return LoadDataByFileName("AISettings_" + std::to_string(num));
}

std::optional<CarsValues::StartData> CarsValues::StartData::LoadDataByFileName(std::string_view name) {
    auto data = Configs::Load<StartData>(name);
    if (!data) return std::nullopt;
    if (!Positive(data->_health.BaseValue, "_health/BaseValue", name) ||
        !Positive(data->_turbo.MaxValue, "_turbo/MaxValue", name) ||
        !Positive(data->_engine.MaxSpeed, "_engine/MaxSpeed", name)) {
        return std::nullopt;
    }
    return data;
}

std::optional<CarsValues::Data> CarsValues::Data::GetCarSettings(int num) {
    const std::string name = "CarSettings_" + std::to_string(num);
    auto data = Configs::Load<Data>(name);
    if (!data) return std::nullopt;
    if (!AllPositive(data->Health, "Health", name) || !AllPositive(data->Turbo, "Turbo", name) ||
        !AllPositive(data->Engine, "Engine", name)) {
        return std::nullopt;
    }
    return data;
}

std::optional<float> CarsValues::Data::AtLevel(const std::vector<float>& table, int level) {
    if (level <= 0 || table.empty()) return std::nullopt;
    const std::size_t i = std::min(static_cast<std::size_t>(level), table.size()) - 1;
    return table[i];
}

void CarsValues::CopyPlayerStart(const StartData& d, const Modules& m) {
    if (m.health) m.health->BaseValue = d._health.BaseValue;
    if (m.power) {
        m.power->Angle = d._turbo.Angle;
        CopyTurboGauge(d._turbo, *m.power);
        m.power->Power = d._turbo.Power;
    }
    if (m.suspension) CopySuspension(d._suspansion, *m.suspension);
    if (m.engine) {
        m.engine->MaxSpeed = d._engine.MaxSpeed;
        m.engine->Torque = d._engine.Torque;
    }
    if (m.weapon) {
        m.weapon->Distance = d._rockets.Distance;
        Barrel& ammo = m.weapon->_Barrel();
        ammo.MaxValue = d._rockets.MaxValue;
        ammo.Value(d._rockets.Value);
        m.weapon->StartPower = d._rockets.StartPower;
        m.weapon->PauseTime = d._rockets.PauseTime;
    }
}

void CarsValues::CopyEnemy(const StartData& d, const Modules& m, AISettings& ai) {
    if (m.health) m.health->UpdateModuleValue(d._health.BaseValue);
    if (m.power) {
        m.power->Angle = d._turbo.Angle;
        CopyTurboGauge(d._turbo, *m.power);
        m.power->Power = d._turbo.Power;
        Barrel& b = m.power->_Barrel();
        b.Restore = d._turbo.RestoreTime > 0.0f;
        if (b.Restore) b.RestoreTime = d._turbo.RestoreTime;
    }
    if (m.suspension) {
        CopySuspension(d._suspansion, *m.suspension);
        m.suspension->UpdateSettings();
    }
    if (m.engine) {
        m.engine->MaxSpeed = d._engine.MaxSpeed;
        m.engine->Torque = d._engine.Torque;
    }
    ai = d._ai;
}

void CarsValues::CopyUpgrades(const Data& d, const Progress::Shop::CarInfo& car, const Modules& m) {
    if (car.id != 0) return;
    if (const auto v = Data::AtLevel(d.Health, car.healthActLev); v && m.health)
        m.health->UpdateModuleValue(*v);
    if (const auto v = Data::AtLevel(d.Engine, car.engineActLev); v && m.engine) m.engine->MaxSpeed = *v;
    if (const auto v = Data::AtLevel(d.Turbo, car.turboActLev); v && m.power) m.power->UpdateModuleValue(*v);
    if (const auto v = Data::AtLevel(d.Wheels, car.wheelsActLev); v && m.suspension) {
        m.suspension->SetFrictionCoeficient(*v, kWheelBounciness);
    }
}
