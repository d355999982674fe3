#pragma once
// The garage's price table, the XML text asset "shopData": the price of each level of the five
// upgrade kinds, of the five gadgets, and two booster rows that nothing reads. And the craft times of
// the gadgets, from the settings asset "GarageSettings".

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "garage/GarageRules.hpp"

class ShopSettings {
public:
    /// The table as stored: root element "ShopData", each row a list of "int" elements.
    struct ShopData {
        static constexpr const char* kXmlName = "ShopData";
        /// Price of levels 0 to 5 of each kind; raising a kind from L to L + 1 costs entry L + 1.
        std::vector<int> health = std::vector<int>(garage::kPriceEntries);
        std::vector<int> turbo = std::vector<int>(garage::kPriceEntries);
        std::vector<int> wheels = std::vector<int>(garage::kPriceEntries);
        std::vector<int> engine = std::vector<int>(garage::kPriceEntries);
        std::vector<int> weapons = std::vector<int>(garage::kPriceEntries);
        /// Price of gadget slots 0 to 4.
        std::vector<int> gadgetsPrices = std::vector<int>(garage::kGadgets);
        std::vector<int> boostersPrices = std::vector<int>(garage::kBoosters);
        std::vector<int> boostersValue = std::vector<int>(garage::kBoosters);

        static void Fields(auto& r, auto& v) {
            v("health", r.health);
            v("turbo", r.turbo);
            v("wheels", r.wheels);
            v("engine", r.engine);
            v("weapons", r.weapons);
            v("gadgetsPrices", r.gadgetsPrices);
            v("boostersPrices", r.boostersPrices);
            v("boostersValue", r.boostersValue);
        }

        /// The price row of upgrade kind 0 to 4 (kind 0 for any other).
        const std::vector<int>& Row(int kind) const;
    };

    /// The craft of each gadget slot and what a video takes off it.
    struct Crafting {
        /// Minutes each slot crafts (1 to 59: the countdown shows minutes and seconds).
        std::array<int, garage::kGadgets> minutes{10, 15, 20, 45, 30};
        /// Minutes one video takes off a craft.
        int minusTimeByVideo = 30;
    };

    /// A price nobody can pay: what a missing or broken entry of the table costs, so a broken table
    /// sells nothing rather than everything for free.
    static constexpr int kUnavailable = std::numeric_limits<int>::max();
    /// The table's asset and the craft settings' asset.
    static constexpr const char* kAsset = "shopData";
    static constexpr const char* kCraftingAsset = "GarageSettings";

    /// The price table, read from its asset once per engine (it is read-only). A missing or broken
    /// table is logged, and every entry it lacks costs kUnavailable.
    static const ShopData& GetShopData();
    /// The table of an XML text, each row checked as GetShopData checks it; nothing for a text that
    /// is no table.
    static std::optional<ShopData> FromText(std::string_view text);
    /// Puts a table read from outside in order: every row gets its size (missing entries cost
    /// kUnavailable) and a negative price costs kUnavailable. A line per change goes to the log.
    static void Check(ShopData& data);
    /// The craft times of the settings asset, read once per engine; a value out of range is logged
    /// and takes its default.
    static const Crafting& GetCrafting();
};
