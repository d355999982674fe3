#pragma once
// The promotion decorations of the levels: billboards for the maker's other games that the level
// builder places at fixed spots of given levels. The placements are a settings asset.

#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/SceneSingleton.hpp"

namespace pugi {
class xml_node;
}
namespace engine {
class Transform;
}

class CrossPromo {
public:
    /// Name the asset is loaded by from the built-in asset store.
    static constexpr const char* ISNSettingsAssetName = "CrossPromoSettings";
    /// Where the editor keeps the asset, and its file extension there.
    static constexpr const char* ISNSettingsPath = "Resources";
    static constexpr const char* ISNSettingsAssetExtension = ".asset";
    /// The object templates placed for the two lists.
    static constexpr const char* kDecorTemplate = "Decor_cross_promo";
    static constexpr const char* kDecorTemplate2 = "Decor_cross_promo2";

    /// One placement: the level (1 to 9) and pack it belongs to and where in the level it stands.
    struct Baner1 {
        int LVL = 0;
        int PUCK = 0;
        engine::Vec3 postion;
        bool operator==(const Baner1&) const = default;
    };
    struct Cros {
        std::vector<Baner1> Decor_cross_promo2;
        std::vector<Baner1> Decor_cross_promo;
    };
    Cros cros;

    /// The asset, loaded on first use; an empty one (no placement) when it is missing.
    static const CrossPromo& instance() { return engine::Kept<CrossPromo>::instance().value; }
    /// The asset of the running engine (kept by instance()).
    static CrossPromo Load();
    static constexpr const char* kKeptName = "_crossPromoSettings";
    /// Reads the asset from its root element. An entry without a whole level, pack and three
    /// coordinates, or with a level outside 1 to 9, is logged and left out.
    static CrossPromo FromSettings(const pugi::xml_node& root);

    /// Places a copy of "Decor_cross_promo2" for every entry of that list whose level and pack are
    /// `level` and `pack`, then the same for "Decor_cross_promo", under `parent`. The level builder
    /// calls it for ordinary levels (not arena or special-mission runs). Returns how many it placed.
    int PlaceDecorations(int level, int pack, engine::Transform* parent = nullptr) const;
};
