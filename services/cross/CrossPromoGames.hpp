#pragma once
// What the promotion views show of each of the maker's games, keyed like the promotion weights
// ("QBX2" and so on): title, tag line, logo, clip, store page and the name analytics know it by.
// A settings asset, so the line-up changes without code.

#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneSingleton.hpp"

namespace pugi {
class xml_node;
}

class CrossPromoGames {
public:
    /// Name of the settings asset.
    static constexpr const char* kSettingsName = "CrossPromoGames";

    struct Game {
        std::string key;
        std::string title;
        std::string tagline;
        /// The logo sprite, "collection/name".
        std::string logo;
        /// The clip's name under "CrossPromoResultsVideo/".
        std::string video;
        /// The store page (Android).
        std::string link;
        /// The label analytics events name the game by.
        std::string label;
    };
    /// In the order of the asset; the promotion panel puts "QBX" + n at header n - 1.
    std::vector<Game> games;

    /// The asset, loaded on first use; no games when it is missing.
    static const CrossPromoGames& instance() { return engine::Kept<CrossPromoGames>::instance().value; }
    /// The asset of the running engine (kept by instance()).
    static CrossPromoGames Load();
    static constexpr const char* kKeptName = "_crossPromoGames";
    /// Reads the asset from its root element; entries without a key are logged and left out.
    static CrossPromoGames FromSettings(const pugi::xml_node& root);

    /// The game of that key, or null.
    const Game* Find(std::string_view key) const;
    /// The analytics label of that key; the key itself when the asset has none.
    std::string LabelOf(std::string_view key) const;
};
