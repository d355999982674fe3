/*
 * Reads the game's texts from an XML asset on the first lookup and keeps them for the life of the
 * process. A key that is not in the table comes back as its own text, so a failed load shows keys
 * instead of blanks.
 */
#include "race/hud/HudTexts.hpp"

#include <map>

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

Table Load() {
    Table table;
    const auto text = engine::Engine::Get().GetAssets().LoadText(HudTexts::kTable);
    pugi::xml_document doc;
    if (!text || !doc.load_string(text->c_str())) {
        engine::Debug::LogError(std::string("Error loading ") + HudTexts::kTable);
        return table;
    }
    // When a key is repeated the first entry wins, since emplace leaves an existing one alone.
    for (const pugi::xml_node t : doc.child("Texts").children("Text")) {
        table.emplace(t.attribute("key").as_string(), t.text().as_string());
    }
    return table;
}

const Table& TheTable() {
    // Read once per process: the table is a read-only asset.
    static const Table table = Load();
    return table;
}

}  // namespace

std::string HudTexts::Get(std::string_view key) {
    const Table& table = TheTable();
    const auto it = table.find(key);
    return it != table.end() ? it->second : std::string(key);
}

std::string HudTexts::Fill(std::string_view key, std::string_view value) {
    return Replace(Get(key), value);
}

std::string HudTexts::Replace(std::string text, std::string_view value) {
    // Resuming past the inserted value keeps a star inside it from being replaced again, which
    // would never end.
    for (auto star = text.find('*'); star != std::string::npos; star = text.find('*', star + value.size())) {
        text.replace(star, 1, value);
    }
    return text;
}
