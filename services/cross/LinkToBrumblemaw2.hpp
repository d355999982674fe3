#pragma once
// The store pages of the maker's second, third and fourth games, for the promotion buttons. The
// addresses are a settings asset, so a store move needs no new code.

#include <string>

#include "engine/SceneSingleton.hpp"

namespace pugi {
class xml_node;
}

class LinkToBrumblemaw2 {
public:
    /// Name the asset is loaded by from the built-in asset store.
    static constexpr const char* ISNSettingsAssetName = "LinkToBrumblemaw2Settings";
    /// Where the editor keeps the asset, and its file extension there.
    static constexpr const char* ISNSettingsPath = "Resources";
    static constexpr const char* ISNSettingsAssetExtension = ".asset";

    /// The Android and iOS store pages of the second, third and fourth game.
    struct Link {
        std::string Link_Android;
        std::string Link_IOS;
        std::string QBX3_Link_Android;
        std::string QBX3_Link_IOS;
        std::string QBX4_Link_Android;
        std::string QBX4_Link_IOS;
        bool operator==(const Link&) const = default;
    };
    Link link;

    /// The asset, loaded on first use; an empty one (every link empty) when it is missing.
    static const LinkToBrumblemaw2& instance() { return engine::Kept<LinkToBrumblemaw2>::instance().value; }
    /// The asset of the running engine (kept by instance()).
    static LinkToBrumblemaw2 Load();
    static constexpr const char* kKeptName = "_linkSettings";
    /// Reads the asset from its root element; missing values stay empty.
    static LinkToBrumblemaw2 FromSettings(const pugi::xml_node& root);
};
