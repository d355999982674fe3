#pragma once
// The economy settings: fuel capacity, cost and refill time, fuel packs, free-reward waits and the
// fortune wheel's spin price, read from the settings asset "PriceConfigSettings".

#include <pugixml.hpp>

#include "engine/SceneSingleton.hpp"

class PriceConfig {
public:
    /// The settings asset the values come from.
    static constexpr const char* ISNSettingsAssetName = "PriceConfigSettings";

    /// Rubies and waits of the free-reward videos and the fortune wheel.
    struct Currency {
        /// Rubies granted for watching a rewarded video in the coins-and-fuel window.
        int coinsPack1 = 0;
        /// Seconds until the free-ruby video can be watched again.
        int timeForRuby = 0;
        /// Seconds until the free-fuel video can be watched again.
        int timeForFuel = 0;
        /// Seconds until the next free fortune-wheel spin.
        int timeForFortune = 0;
    };

    /// The fuel tank and the fuel packs.
    struct Energy {
        int fuelPack1 = 0;
        int fuelPack2 = 0;
        int fuelPack3 = 0;
        int fuelPack4 = 0;
        int fuelPack1Price = 0;
        int fuelPack2Price = 0;
        int fuelPack3Price = 0;
        int fuelPack4Price = 0;
        /// Fuel units one start of a story level costs.
        int eachStart = 0;
        /// Fuel units one arena start and one special-mission start cost (`eachStart` when absent).
        int eachArenaStart = 0;
        int eachMissionStart = 0;
        /// Minutes to refill one fuel unit.
        int restoreTime = 0;
        /// Fuel capacity.
        int maxValue = 0;
    };

    /// The fortune wheel's prices.
    struct FortuneWheel {
        /// Rubies for one additional wheel spin.
        int rubiesForOneAddictionalSpin = 0;
    };

    Currency currency;
    Energy energy;
    FortuneWheel fortuneWheel;

    /// The settings of the running engine: read from the asset on first use and kept, so later
    /// changes (the level gallery's `eachStart`) are seen by every reader. Without the asset every
    /// value is 0.
    static PriceConfig& instance() { return engine::Kept<PriceConfig>::instance().value; }
    /// The settings of the running engine's asset (kept by instance() on "_priceConfig").
    static PriceConfig Load();
    static constexpr const char* kKeptName = "_priceConfig";
    /// Reads the settings from a document whose root is "PriceConfig"; a missing value is 0, one
    /// that is unreadable or outside its range (amounts and prices 0 to 1,000,000, waits up to a
    /// year) is logged and counts as 0.
    static PriceConfig FromXml(const pugi::xml_node& document);
};
