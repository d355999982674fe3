/*
 * Turns the placement asset into two lists and, for one level and pack, makes objects from them.
 * ReadList keeps an entry only when ReadInt, ReadPosition and the two range checks accept it, so
 * PlaceDecorations compares ready numbers and parses nothing. The templates it instantiates have
 * to be registered before it runs.
 */
#include "services/cross/CrossPromo.hpp"

#include <cmath>
#include <cstdio>
#include <memory>

#include <pugixml.hpp>

#include "core/GameRules.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Templates.hpp"

namespace {

/// A whole number attribute; false when absent or not a plain integer.
bool ReadInt(const pugi::xml_node& node, const char* name, int& out) {
    const char* text = node.attribute(name).value();
    int n = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "7" converts one item and passes, "7a" and "3.5" convert
    // two and fail, and an absent attribute reads as an empty string and converts none.
    if (std::sscanf(text, "%d %c", &n, &rest) != 1) return false;
    out = n;
    return true;
}

bool ReadPosition(const pugi::xml_node& node, engine::Vec3& out) {
    const char* text = node.attribute("postion").value();
    engine::Vec3 p;
    char rest = 0;
    // The count must be exactly three: "1 2" stops at 2, "1 2 3 4" reaches 4, and commas end the
    // reading after the first number.
    if (std::sscanf(text, "%f %f %f %c", &p.x, &p.y, &p.z, &rest) != 3) return false;
    // "nan" and "inf" read as numbers but place nothing anywhere.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    out = p;
    return true;
}

std::vector<CrossPromo::Baner1> ReadList(const pugi::xml_node& list, const char* listName) {
    std::vector<CrossPromo::Baner1> out;
    for (const pugi::xml_node& e : list.children("Baner1")) {
        CrossPromo::Baner1 b;
        if (!ReadInt(e, "LVL", b.LVL) || !ReadInt(e, "PUCK", b.PUCK) || !ReadPosition(e, b.postion) ||
            !game_rules::IsStoryLevel(b.LVL) || !game_rules::IsPack(b.PUCK)) {
            engine::Debug::LogWarning(std::string("CrossPromoSettings: ") + listName + " entry with LVL=\"" +
                                      e.attribute("LVL").value() + "\" PUCK=\"" +
                                      e.attribute("PUCK").value() + "\" postion=\"" +
                                      e.attribute("postion").value() + "\" is not a placement; left out");
            continue;
        }
        out.push_back(b);
    }
    return out;
}

}  // namespace

CrossPromo CrossPromo::Load() {
    // A missing asset is logged by the store and reads as an empty document.
    return FromSettings(engine::Engine::Get().GetAssets().Settings(ISNSettingsAssetName).document_element());
}

CrossPromo CrossPromo::FromSettings(const pugi::xml_node& root) {
    // A null root or a missing list gives null nodes, whose children are an empty range, so the
    // lists then come out empty.
    const pugi::xml_node c = root.child("cros");
    CrossPromo asset;
    asset.cros.Decor_cross_promo2 = ReadList(c.child("Decor_cross_promo2"), "Decor_cross_promo2");
    asset.cros.Decor_cross_promo = ReadList(c.child("Decor_cross_promo"), "Decor_cross_promo");
    return asset;
}

int CrossPromo::PlaceDecorations(int level, int pack, engine::Transform* parent) const {
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    int placed = 0;
    const auto place = [&](const std::vector<Baner1>& list, const char* templateName) {
        for (const Baner1& b : list) {
            // There is no early exit after a match: two entries for the same level and pack place
            // two copies.
            if (b.LVL != level || b.PUCK != pack) continue;
            if (templates.Instantiate(templateName, b.postion, 0.0f, parent) != nullptr) ++placed;
        }
    };
    place(cros.Decor_cross_promo2, kDecorTemplate2);
    place(cros.Decor_cross_promo, kDecorTemplate);
    return placed;
}
