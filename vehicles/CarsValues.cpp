#include "vehicles/CarsValues.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <type_traits>

#include "core/Configs.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

namespace {

constexpr float kTurboScale = 100.0f;
constexpr float kWheelBounciness = 0.5f;

/// How a tuning value's range reads: lo to hi; above 0 and at most hi (without such a value a car
/// cannot be set up); or 0 or else lo to hi (masses: 0 takes the colliders' mass).
enum class Kind { Plain, Positive, ZeroOr };

/// The range a tuning value may take. A field absent from its file arrives as 0, which every range
/// but a Positive one holds (a frequency of 0 is a rigid spring).
struct Range {
    const char* field;
    float lo;
    float hi;
    Kind kind = Kind::Plain;
};

// The game's files hold far less: hit points up to 615, turbo pushes of 450 per unit of mass,
// gauges of 1.5, wheel speeds of 1600 degrees per second, torques of 1.4 (hundreds), masses of 30,
// springs of 6 Hz with damping 0.6, frictions of 1.15 and enemy speeds of 19.5 units per second.
constexpr Range kStartRanges[] = {
    {"_health/BaseValue", 0.0f, 1.0e6f, Kind::Positive},
    {"_turbo/Power", 0.0f, 1.0e4f},
    {"_turbo/Angle", -12.0f, 12.0f},
    {"_turbo/MaxValue", 0.0f, 1000.0f, Kind::Positive},
    {"_turbo/Value", 0.0f, 1000.0f},
    {"_turbo/UsageValue", 0.0f, 1000.0f},
    {"_turbo/RestoreTime", -3600.0f, 3600.0f},
    {"_engine/MaxSpeed", 0.0f, 2.0e4f, Kind::Positive},
    {"_engine/Torque", 0.0f, 100.0f},
    {"_suspansion/BodyMass", 0.01f, 1.0e4f, Kind::ZeroOr},
    {"_suspansion/WheelMass", 0.01f, 1.0e4f, Kind::ZeroOr},
    {"_suspansion/SpringMass", 0.01f, 1.0e4f, Kind::ZeroOr},
    {"_suspansion/Distance", 0.0f, 10.0f},
    {"_suspansion/Frequency", 0.0f, 100.0f},
    {"_suspansion/Damping", 0.0f, 10.0f},
    {"_suspansion/WheelsFriction", 0.0f, 10.0f},
    {"_suspansion/RotationAcceleration", 0.0f, 1.0e4f},
    {"_rockets/Distance", 0.0f, 1.0e4f},
    {"_rockets/MaxValue", 0.0f, 1000.0f},
    {"_rockets/Value", 0.0f, 1000.0f},
    {"_rockets/StartPower", 0.0f, 1.0e5f},
    {"_rockets/PauseTime", 0.0f, 3600.0f},
    {"_ai/EatDamage", 0.0f, 1.0e6f},
    {"_ai/eat_delay", 0.0f, 3600.0f},
    {"_ai/Explosive", 0.0f, 1.0f},
    {"_ai/InvisibleSpeed", 0.0f, 100.0f},
};

// The garage's levels: up to 250 hit points, gauges of 2.2, 1900 degrees per second, frictions
// of 1.6 and 10 bombs.
constexpr Range kUpgradeRanges[] = {
    {"Health", 0.0f, 1.0e6f, Kind::Positive},
    {"Turbo", 0.0f, 1000.0f, Kind::Positive},
    {"Engine", 0.0f, 2.0e4f, Kind::Positive},
    {"Wheels", 0.0f, 10.0f},
    {"Rockets", 0.0f, 1000.0f},
};
/// Garage levels a table may list (5).
constexpr std::size_t kMaxUpgradeLevels = 64;

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

const Range* RangeOf(std::span<const Range> ranges, std::string_view field) {
    for (const Range& r : ranges) {
        if (field == r.field) return &r;
    }
    return nullptr;
}

/// Checks every float of a tuning record against its range, naming each as "_engine/Torque" (an
/// array item as "Health[2]"); refuses the record with one log line per value outside.
class RangeCheck {
public:
    RangeCheck(std::span<const Range> ranges, std::string_view asset) : ranges_(ranges), asset_(asset) {}

    template <class R>
    void Record(const R& record) {
        R::Fields(record, *this);
    }
    template <class F>
    void operator()(const char* name, const F& value) {
        const std::size_t size = path_.size();
        if (!path_.empty()) path_ += '/';
        path_ += name;
        if constexpr (std::is_same_v<F, float>) {
            Value(path_, value);
        } else if constexpr (std::is_same_v<F, std::vector<float>>) {
            if (value.size() > kMaxUpgradeLevels) {
                Refuse(path_ + " has " + std::to_string(value.size()) + " levels, at most " +
                       std::to_string(kMaxUpgradeLevels));
            } else {
                for (std::size_t i = 0; i < value.size(); ++i) Value(path_, value[i], i);
            }
        } else {
            Record(value);
        }
        path_.resize(size);
    }
    bool Ok() const { return ok_; }

private:
    void Value(const std::string& field, float v, std::optional<std::size_t> item = std::nullopt) {
        const Range* r = RangeOf(ranges_, field);
        const std::string at = item ? field + "[" + std::to_string(*item) + "]" : field;
        if (!r) {
            // A field the table forgot still has to be a number.
            if (!std::isfinite(v)) Refuse(at + " is " + Number(v) + ", not a number the game can use");
        } else if (!std::isfinite(v)) {
            Refuse(at + " is " + Number(v) + ", not a number the game can use");
        } else if (r->kind == Kind::Positive && !(v > r->lo)) {
            Refuse(at + " must be above 0");
        } else if (r->kind == Kind::ZeroOr && v == 0.0f) {
            return;
        } else if (v < r->lo || v > r->hi) {
            Refuse(at + " " + Number(v) + " is outside " + Number(r->lo) + " to " + Number(r->hi) +
                   (r->kind == Kind::ZeroOr ? " (or 0)" : ""));
        }
    }
    void Refuse(const std::string& why) {
        xmlClassTemplate::detail::LogLoadError(asset_, why);
        ok_ = false;
    }

    std::span<const Range> ranges_;
    std::string_view asset_;
    std::string path_;
    bool ok_ = true;
};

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
    RangeCheck check(kStartRanges, name);
    check.Record(*data);
    if (!check.Ok()) return std::nullopt;
    return data;
}

std::optional<CarsValues::Data> CarsValues::Data::GetCarSettings(int num) {
    const std::string name = "CarSettings_" + std::to_string(num);
    auto data = Configs::Load<Data>(name);
    if (!data) return std::nullopt;
    RangeCheck check(kUpgradeRanges, name);
    check.Record(*data);
    if (!check.Ok()) return std::nullopt;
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
