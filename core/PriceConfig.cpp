#include "core/PriceConfig.hpp"

#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SettingValue.hpp"

namespace {

// Ranges the fuel and reward code depends on. Amounts stay far below 2^24, where the tank's float
// volume stops counting whole units; waits stay within a year.
constexpr int kMaxAmount = 1'000'000;
constexpr int kMaxWaitSeconds = 365 * 24 * 3600;
constexpr int kMaxRefillMinutes = 365 * 24 * 60;

/// A whole number from 0 to `max`; `absent` (0 unless given) for an absent element, and that with a
/// warning for one out of range.
int ReadCount(const pugi::xml_node& part, const char* name, int max = kMaxAmount, int absent = 0) {
    return static_cast<int>(engine::SettingWhole(part, name, absent, 0, max));
}

}  // namespace

PriceConfig PriceConfig::Load() {
    return FromXml(engine::Engine::Get().GetAssets().Settings(ISNSettingsAssetName));
}

PriceConfig PriceConfig::FromXml(const pugi::xml_node& document) {
    const pugi::xml_node root = document.child("PriceConfig");
    PriceConfig c;
    const pugi::xml_node cur = root.child("currency");
    c.currency.coinsPack1 = ReadCount(cur, "coinsPack1");
    c.currency.timeForRuby = ReadCount(cur, "timeForRuby", kMaxWaitSeconds);
    c.currency.timeForFuel = ReadCount(cur, "timeForFuel", kMaxWaitSeconds);
    c.currency.timeForFortune = ReadCount(cur, "timeForFortune", kMaxWaitSeconds);
    const pugi::xml_node en = root.child("energy");
    c.energy.fuelPack1 = ReadCount(en, "fuelPack1");
    c.energy.fuelPack2 = ReadCount(en, "fuelPack2");
    c.energy.fuelPack3 = ReadCount(en, "fuelPack3");
    c.energy.fuelPack4 = ReadCount(en, "fuelPack4");
    c.energy.fuelPack1Price = ReadCount(en, "fuelPack1Price");
    c.energy.fuelPack2Price = ReadCount(en, "fuelPack2Price");
    c.energy.fuelPack3Price = ReadCount(en, "fuelPack3Price");
    c.energy.fuelPack4Price = ReadCount(en, "fuelPack4Price");
    c.energy.eachStart = ReadCount(en, "eachStart");
    // A file from before the arena and mission costs were data charges them as ordinary starts.
    c.energy.eachArenaStart = ReadCount(en, "eachArenaStart", kMaxAmount, c.energy.eachStart);
    c.energy.eachMissionStart = ReadCount(en, "eachMissionStart", kMaxAmount, c.energy.eachStart);
    c.energy.restoreTime = ReadCount(en, "restoreTime", kMaxRefillMinutes);
    c.energy.maxValue = ReadCount(en, "maxValue");
    c.fortuneWheel.rubiesForOneAddictionalSpin =
        ReadCount(root.child("fortuneWheel"), "rubiesForOneAddictionalSpin");
    return c;
}
