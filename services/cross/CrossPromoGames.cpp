/*
 * Reads the line-up of promoted games into a list and looks games up in it by key. A null root has
 * no children and gives an empty list, so Find then returns null and LabelOf hands back the key it
 * was given.
 */
#include "services/cross/CrossPromoGames.hpp"

#include <memory>

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

CrossPromoGames CrossPromoGames::Load() {
    return FromSettings(engine::Engine::Get().GetAssets().Settings(kSettingsName).document_element());
}

CrossPromoGames CrossPromoGames::FromSettings(const pugi::xml_node& root) {
    CrossPromoGames asset;
    for (const pugi::xml_node& g : root.children("game")) {
        Game game;
        game.key = g.attribute("key").value();
        if (game.key.empty()) {
            engine::Debug::LogWarning(std::string(kSettingsName) + ": a game without a key is left out");
            continue;
        }
        game.title = g.child("title").text().as_string();
        // A missing child element reads as an empty string, so a game with nothing but a key is
        // still kept.
        game.tagline = g.child("tagline").text().as_string();
        game.logo = g.child("logo").text().as_string();
        game.video = g.child("video").text().as_string();
        game.link = g.child("link").text().as_string();
        game.label = g.child("label").text().as_string();
        asset.games.push_back(std::move(game));
    }
    return asset;
}

const CrossPromoGames::Game* CrossPromoGames::Find(std::string_view key) const {
    for (const Game& g : games) {
        // The first match wins when a key occurs twice. The pointer leads into games and is good
        // only while that vector is unchanged.
        if (g.key == key) return &g;
    }
    return nullptr;
}

std::string CrossPromoGames::LabelOf(std::string_view key) const {
    const Game* g = Find(key);
    return g != nullptr && !g->label.empty() ? g->label : std::string(key);
}
