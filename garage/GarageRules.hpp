#pragma once
// The garage's numbers in one place: how many kinds of upgrade, gadgets, premium items and cars it
// keeps, the top upgrade level and the ids it uses with the other subsystems. Prices and craft times
// are data (shopData, settings/GarageSettings).

#include <array>
#include <string_view>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"

namespace garage {

/// Upgrade kinds 0 to 4: armour, turbo, wheels, engine, bombs.
inline constexpr int kUpgradeKinds = 5;
/// A car state keeps one more upgrade slot than there are kinds (the slot is never used).
inline constexpr int kUpgradeSlots = kUpgradeKinds + 1;
/// Upgrade levels run from 0 to this; the price rows hold one entry per level.
inline constexpr int kMaxLevel = Progress::kMaxUpgradeLevel;
inline constexpr int kPriceEntries = kMaxLevel + 1;
/// Gadget slots 0 to 4: magnet, ram, turbo regenerator, shield, bomb regenerator.
inline constexpr int kGadgets = static_cast<int>(Progress::Shop::kGadgets);
/// Premium items 0 to 5 (5 is the harvester, kept in the shop record's own flags).
inline constexpr int kPremiumItems = 6;
/// The garage's cars: 0 the player's car (the only one with upgrade levels), 1 the tank, 2 the
/// harvester.
inline constexpr int kCars = static_cast<int>(Progress::Shop::kCars);
/// The packs, each with its TV picture in the garage.
inline constexpr int kPacks = game_rules::kPacks;
/// Bomb icons of bomb levels 0 to 5, and bomb blueprints of levels 0 to 6 (the next level's shows).
inline constexpr int kBombIcons = kMaxLevel + 1;
inline constexpr int kBombBlueprints = kMaxLevel + 2;

/// Premium items: 0 tank, 1 antigravs, 2 mega turbo, 3 super gun, 4 the bundle of 0 to 3, 5 the
/// harvester.
inline constexpr int kTankItem = 0;
inline constexpr int kAntigravsItem = 1;
inline constexpr int kMegaTurboItem = 2;
inline constexpr int kSuperGunItem = 3;
inline constexpr int kBundleItem = 4;
inline constexpr int kHarvesterItem = 5;
/// The carousel's steps and the item each shows.
inline constexpr int kPremiumSteps = 6;
inline constexpr std::array<int, kPremiumSteps> kStepItems = {kHarvesterItem, kTankItem,      kSuperGunItem,
                                                              kAntigravsItem, kMegaTurboItem, kBundleItem};
/// The harvester's price in rubies, and as its button writes it.
inline constexpr int kHarvesterPrice = 50000;
inline constexpr const char* kHarvesterPriceText = "50000";
/// The wheels and turbo skin of a premium part, and the skins the tank and the harvester wear
/// without them.
inline constexpr int kPremiumSkin = 6;
inline constexpr int kTankWheels = 1;
inline constexpr int kHarvesterWheels = 2;
inline constexpr int kPremiumCarTurbo = 5;
/// The bomb icon of the tank and the harvester (their bombs are at the top level).
inline constexpr int kPremiumCarBombIcon = kMaxLevel + 1;
/// The carousel's first slide: seconds of game time before it, and between two steps.
inline constexpr float kSlideDelay = 4.0f;
inline constexpr float kSlideEvery = 2.0f;
/// The Back-stack entry of the premium panel.
inline constexpr std::string_view kShopPremium = "shop_premium";

/// Booster rows of the price table (read, not used).
inline constexpr int kBoosters = 3;
/// The kind of the local notification that says a gadget is crafted.
inline constexpr int kGadgetNotification = 3;
/// Craft times are minutes and seconds on screen: a craft lasts less than an hour.
inline constexpr int kMaxCraftMinutes = 59;

/// The window of the garage's loading cover and of the garage itself, by sort order: over the race
/// HUD (10), its second-car windows (30) and the rating and consent windows (40, 50).
inline constexpr int kGarageSortOrder = 60;

/// The Back-stack ids of the garage.
inline constexpr std::string_view kShopLoad = "shop_load";
inline constexpr std::string_view kShopPurchase = "shop_purchase";
inline constexpr std::string_view kTicketWindow = "ticket_window";

/// The scenes where closing the garage returns to the menu state (the level gallery and the main
/// menu); elsewhere it returns to Finish, the result window it was opened over.
inline constexpr const char* kGalleryScene = "Levels";
inline constexpr const char* kMenuScene = "Menu";

/// What the analytics of an upgrade purchase call each kind.
inline constexpr std::array<const char*, kUpgradeKinds> kUpgradeLabels = {"Armor", "Turbo", "Wheels", "Speed",
                                                                          "Bombs"};
/// What the analytics of a gadget payment call each slot (as the garage always has).
inline constexpr std::array<const char*, kGadgets> kGadgetActions = {"ram", "recharger", "magnet", "shield",
                                                                     "regenerator"};
/// The notification record's name of each slot's craft.
inline constexpr std::array<const char*, kGadgets> kGadgetNotificationNames = {
    "gadjet0", "gadjet1", "gadjet2", "gadjet3", "gadjet4"};

/// The level of upgrade `kind` (0 to 4) in a car record; other kinds have none.
int Level(const Progress::Shop::CarInfo& car, int kind);
/// Sets it (other kinds are ignored).
void SetLevel(Progress::Shop::CarInfo& car, int kind, int level);
/// The shop record's car record `car` (clamped to 0 to 2), the array widened first when it came
/// short.
Progress::Shop::CarInfo& RecordCar(Progress::Shop& shop, int car);
/// The shop record's craft start of gadget `slot` (0 to 4); other slots have none.
DateTime* CraftStart(Progress::Shop& shop, int slot);

}  // namespace garage
