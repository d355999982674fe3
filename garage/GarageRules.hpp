#pragma once
// The garage's numbers in one place: how many kinds of upgrade, gadgets, premium items and cars it
// keeps, the top upgrade level and the ids it uses with the other subsystems. Prices and craft times
// are data (shopData, settings/GarageSettings).

#include <array>
#include <string_view>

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
/// The shop record's craft start of gadget `slot` (0 to 4); other slots have none.
DateTime* CraftStart(Progress::Shop& shop, int slot);

}  // namespace garage
