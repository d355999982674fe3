#pragma once
// Named constants of the game: the four locations' names and the sizes of the car, upgrade,
// booster and achievement tables. The counts the rules fix come from core/GameRules.

#include "core/GameRules.hpp"

struct GameConstants {
    static constexpr const char* egypt_name = "egypt";
    static constexpr const char* pompei_name = "pompei";
    static constexpr const char* antarctica_name = "antarctica";
    static constexpr const char* transilvania_name = "transilvania";
    static constexpr int CARS_COUNT = game_rules::kPlayerCars;
    static constexpr int UPGRADES_COUNT = 6;
    static constexpr int UPGRADE_LEVEL_COUNT = 6;
    static constexpr int MAX_UPGRADES_LEVEL = game_rules::kMaxUpgradeLevel;
    static constexpr int BoostersCount = 3;
    static constexpr int ACHIEVEMENTS_COUNT = 5;
};
