#pragma once
// Car and enemy tuning: the start values of each player car, those shared by every enemy, those of
// each enemy kind in each pack, and the garage's per-level upgrade values, read from XML text
// assets; and the tables that copy them into a car's modules.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Progress.hpp"

class Car2DEngineModuleBase;
class Car2DSuspensionModuleBase;
class Car2DPowerModuleBase;
class Car2DHealthModuleBase;
class Car2DWeaponModuleBase;

class CarsValues {
public:
    struct Health {
        static constexpr const char* kXmlName = "Health";
        /// Hit points: maximum and start value.
        float BaseValue = 0.0f;
        static void Fields(auto& r, auto& v) { v("BaseValue", r.BaseValue); }
    };

    struct Turbo {
        static constexpr const char* kXmlName = "Turbo";
        /// Push per unit of body mass per second.
        float Power = 0.0f;
        /// Thrust angle in units of 30 degrees, clockwise from the car's up (3 is forward).
        float Angle = 0.0f;
        /// Gauge maximum, start fill and spending per second, in hundreds of turbo units.
        float MaxValue = 0.0f;
        float Value = 0.0f;
        float UsageValue = 0.0f;
        /// Seconds for a full regeneration; 0 or less for none (enemies only).
        float RestoreTime = 0.0f;
        static void Fields(auto& r, auto& v) {
            v("Power", r.Power);
            v("Angle", r.Angle);
            v("MaxValue", r.MaxValue);
            v("Value", r.Value);
            v("UsageValue", r.UsageValue);
            v("RestoreTime", r.RestoreTime);
        }
    };

    struct Engine {
        static constexpr const char* kXmlName = "Engine";
        /// Wheel angular speed limit in degrees per second.
        float MaxSpeed = 0.0f;
        /// Drive torque in hundreds.
        float Torque = 0.0f;
        static void Fields(auto& r, auto& v) {
            v("MaxSpeed", r.MaxSpeed);
            v("Torque", r.Torque);
        }
    };

    struct Suspansion {
        static constexpr const char* kXmlName = "Suspansion";
        float BodyMass = 0.0f;
        /// Total of all wheels and of all hubs.
        float WheelMass = 0.0f;
        float SpringMass = 0.0f;
        /// Spring travel of each hub.
        float Distance = 0.0f;
        float Frequency = 0.0f;
        float Damping = 0.0f;
        float WheelsFriction = 0.0f;
        /// Tilt speed in degrees per second.
        float RotationAcceleration = 0.0f;
        static void Fields(auto& r, auto& v) {
            v("BodyMass", r.BodyMass);
            v("WheelMass", r.WheelMass);
            v("SpringMass", r.SpringMass);
            v("Distance", r.Distance);
            v("Frequency", r.Frequency);
            v("Damping", r.Damping);
            v("WheelsFriction", r.WheelsFriction);
            v("RotationAcceleration", r.RotationAcceleration);
        }
    };

    struct Rockets {
        static constexpr const char* kXmlName = "Rockets";
        /// Targeting range; the player's launcher does not aim.
        float Distance = 0.0f;
        /// Bomb capacity and bombs at the start.
        float MaxValue = 0.0f;
        float Value = 0.0f;
        /// Launch force.
        float StartPower = 0.0f;
        float PauseTime = 0.0f;
        static void Fields(auto& r, auto& v) {
            v("Distance", r.Distance);
            v("MaxValue", r.MaxValue);
            v("Value", r.Value);
            v("StartPower", r.StartPower);
            v("PauseTime", r.PauseTime);
        }
    };

    struct AISettings {
        static constexpr const char* kXmlName = "AISettings";
        /// Damage of one bite, seconds between bites, 1 for an enemy that blows itself up as it
        /// bites, and the speed the race moves it at while it waits off-screen.
        float EatDamage = 0.0f;
        float eat_delay = 0.0f;
        float Explosive = 0.0f;
        float InvisibleSpeed = 0.0f;
        static void Fields(auto& r, auto& v) {
            v("EatDamage", r.EatDamage);
            v("eat_delay", r.eat_delay);
            v("Explosive", r.Explosive);
            v("InvisibleSpeed", r.InvisibleSpeed);
        }
    };

    /// The start values of a car or of an enemy.
    struct StartData {
        static constexpr const char* kXmlName = "StartData";
        Health _health;
        Turbo _turbo;
        Engine _engine;
        Suspansion _suspansion;
        Rockets _rockets;
        AISettings _ai;

        static void Fields(auto& r, auto& v) {
            v("_health", r._health);
            v("_turbo", r._turbo);
            v("_engine", r._engine);
            v("_suspansion", r._suspansion);
            v("_rockets", r._rockets);
            v("_ai", r._ai);
        }

        /// "AIStartValue" for an enemy (num ignored), else "CarStartValue_<num>".
        static std::optional<StartData> GetCarSettings(bool isAi, int num);
        /// "AISettings_<num>".
        static std::optional<StartData> GetCurrentAISettings(int num);
        /// The asset of that name. Nothing (logged) when it is missing, does not parse, lacks a
        /// health maximum, a turbo maximum or a top speed above 0 (such a car cannot be set up), or
        /// holds a value outside its range (each logged by field, "_engine/Torque 1e+38 is outside
        /// 0 to 100"): masses, torques, springs and frictions the physics cannot step.
        static std::optional<StartData> LoadDataByFileName(std::string_view name);
    };

    /// The garage's upgrade values: entry i is the value of upgrade level i + 1.
    struct Data {
        static constexpr const char* kXmlName = "Data";
        std::vector<float> Health = std::vector<float>(5);
        std::vector<float> Turbo = std::vector<float>(5);
        std::vector<float> Engine = std::vector<float>(5);
        std::vector<float> Wheels = std::vector<float>(5);
        std::vector<float> Rockets = std::vector<float>(5);

        static void Fields(auto& r, auto& v) {
            v("Health", r.Health);
            v("Turbo", r.Turbo);
            v("Engine", r.Engine);
            v("Wheels", r.Wheels);
            v("Rockets", r.Rockets);
        }

        /// "CarSettings_<num>". Nothing (logged) when missing, broken, when a health, turbo or
        /// engine entry is not above 0, or when an entry lies outside its range.
        static std::optional<Data> GetCarSettings(int num);

        /// The entry for garage level `level` (1 is the first), or nothing for level 0 or below
        /// and for an empty table. A level past the table's end takes its last entry: the shop
        /// record may come from a cloud copy.
        static std::optional<float> AtLevel(const std::vector<float>& table, int level);
    };

    /// The enemy tuning asset of a kind (1 to 4) in a pack (1 to 4): kind + 4 x pack - 5.
    static int AISettingsIndex(int kind, int pack) { return kind + 4 * pack - 5; }

    /// The modules a copy table writes; any may be absent.
    struct Modules {
        Car2DEngineModuleBase* engine = nullptr;
        Car2DSuspensionModuleBase* suspension = nullptr;
        Car2DPowerModuleBase* power = nullptr;
        Car2DHealthModuleBase* health = nullptr;
        Car2DWeaponModuleBase* weapon = nullptr;
    };

    /// The player car's start values, before the modules' Init (health BaseValue becomes the
    /// maximum there). Turbo RestoreTime and the AI part are not read.
    static void CopyPlayerStart(const StartData& data, const Modules& m);
    /// One enemy tuning record (first "AIStartValue", then the kind's), after the modules' InitAI;
    /// the AI part goes to `ai`. Rockets are not read.
    static void CopyEnemy(const StartData& data, const Modules& m, AISettings& ai);
    /// The garage levels of the car with id 0: health, engine, turbo and wheels, each above 0.
    static void CopyUpgrades(const Data& data, const Progress::Shop::CarInfo& car, const Modules& m);
};
