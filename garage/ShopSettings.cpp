/*
 * Reads the garage's prices and craft times from assets and repairs what it reads before handing
 * it out. GetShopData and FromText both pass a parsed table through Check, so callers can index
 * each row up to its fixed size without meeting a negative price. GetShopData and GetCrafting each
 * keep a static cache tied to the current engine and return references into it. Problems go to the
 * log, and defaults or unpayable prices fill the gaps.
 */
#include "garage/ShopSettings.hpp"

#include <algorithm>
#include <string>

#include "core/Configs.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace {

/// A value read once per engine: the assets of one engine do not change while it runs.
template <class T>
struct PerEngine {
    // Null until the first read, so the first call matches no engine and loads.
    const engine::Engine* owner = nullptr;
    T value{};
};

void FitRow(std::vector<int>& row, std::size_t size, const char* name) {
    if (row.size() != size) {
        engine::Debug::LogWarning(std::string(ShopSettings::kAsset) + ": " + name + " holds " +
                                  std::to_string(row.size()) + " prices instead of " + std::to_string(size));
        // Cuts surplus entries and pads missing ones: with size 6, a row of 0, 100, 200 keeps
        // those three prices and gets three kUnavailable entries.
        row.resize(size, ShopSettings::kUnavailable);
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] >= 0) continue;
        engine::Debug::LogWarning(std::string(ShopSettings::kAsset) + ": " + name + "[" + std::to_string(i) +
                                  "] is negative (" + std::to_string(row[i]) + "); it is not for sale");
        row[i] = ShopSettings::kUnavailable;
    }
}

// Goes through Fields rather than naming rows, so a row added there is filled too. The sizes come
// from ShopData's own initialisers.
ShopSettings::ShopData Unavailable() {
    ShopSettings::ShopData data;
    auto fill = [](const char*, std::vector<int>& row) {
        std::fill(row.begin(), row.end(), ShopSettings::kUnavailable);
    };
    ShopSettings::ShopData::Fields(data, fill);
    return data;
}

}  // namespace

const std::vector<int>& ShopSettings::ShopData::Row(int kind) const {
    switch (kind) {
        case 1:
            return turbo;
        case 2:
            return wheels;
        case 3:
            return engine;
        case 4:
            return weapons;
        default:
            return health;
    }
}

void ShopSettings::Check(ShopData& data) {
    FitRow(data.health, garage::kPriceEntries, "health");
    FitRow(data.turbo, garage::kPriceEntries, "turbo");
    FitRow(data.wheels, garage::kPriceEntries, "wheels");
    FitRow(data.engine, garage::kPriceEntries, "engine");
    FitRow(data.weapons, garage::kPriceEntries, "weapons");
    FitRow(data.gadgetsPrices, garage::kGadgets, "gadgetsPrices");
    FitRow(data.boostersPrices, garage::kBoosters, "boostersPrices");
    FitRow(data.boostersValue, garage::kBoosters, "boostersValue");
}

std::optional<ShopSettings::ShopData> ShopSettings::FromText(std::string_view text) {
    std::string why;
    auto data = xmlClassTemplate::detail::TryDeserialize<ShopData>(std::string(text), why);
    if (!data) {
        xmlClassTemplate::detail::LogLoadError(kAsset, why);
        return std::nullopt;
    }
    Check(*data);
    return data;
}

const ShopSettings::ShopData& ShopSettings::GetShopData() {
    static PerEngine<ShopData> cache;
    const engine::Engine* now = &engine::Engine::Get();
    if (cache.owner != now) {
        // Marked before loading, so a failed load is logged once and not tried again for this
        // engine.
        cache.owner = now;
        if (auto data = Configs::Load<ShopData>(kAsset)) {
            Check(*data);
            cache.value = std::move(*data);
        } else {
            engine::Debug::LogError(std::string(kAsset) +
                                    ": no price table; nothing in the garage is for sale");
            cache.value = Unavailable();
        }
    }
    return cache.value;
}

const ShopSettings::Crafting& ShopSettings::GetCrafting() {
    static PerEngine<Crafting> cache;
    const engine::Engine* now = &engine::Engine::Get();
    if (cache.owner == now) return cache.value;
    cache.owner = now;
    // Starts from the defaults, so that no value read for an earlier engine remains where this
    // asset has none.
    cache.value = Crafting{};
    const pugi::xml_node root =
        engine::Engine::Get().GetAssets().Settings(kCraftingAsset).child(kCraftingAsset);
    if (!root) {
        engine::Debug::LogWarning(std::string(kCraftingAsset) +
                                  ": no settings; the default craft times are used");
        return cache.value;
    }
    int slot = 0;
    // A missing list yields no elements here, which leaves all the default minutes in place.
    for (const pugi::xml_node m : root.child("GadgetVideoTimesMin").children("int")) {
        if (slot >= garage::kGadgets) break;
        const int minutes = m.text().as_int(0);
        if (minutes >= 1 && minutes <= garage::kMaxCraftMinutes) {
            cache.value.minutes[static_cast<std::size_t>(slot)] = minutes;
        } else {
            engine::Debug::LogWarning(std::string(kCraftingAsset) + ": the craft of gadget " +
                                      std::to_string(slot) + " lasts " + m.text().as_string() +
                                      " minutes; it takes " +
                                      std::to_string(cache.value.minutes[static_cast<std::size_t>(slot)]));
        }
        // Counts refused entries too, so later ones keep their slot: for 10, 0, 25, slot 1 stays
        // at its default 15 and slot 2 gets 25.
        ++slot;
    }
    if (const pugi::xml_node cut = root.child("MinusTimeByVideo")) {
        // An element without text reads as -1 and is refused, while a written 0 is accepted and
        // means a video takes nothing off.
        const int minutes = cut.text().as_int(-1);
        if (minutes >= 0 && minutes <= garage::kMaxCraftMinutes + 1) {
            cache.value.minusTimeByVideo = minutes;
        } else {
            engine::Debug::LogWarning(std::string(kCraftingAsset) + ": a video takes " +
                                      cut.text().as_string() + " minutes off a craft; it takes " +
                                      std::to_string(cache.value.minusTimeByVideo));
        }
    }
    return cache.value;
}
