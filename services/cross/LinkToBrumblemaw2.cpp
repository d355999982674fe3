#include "services/cross/LinkToBrumblemaw2.hpp"

#include <memory>

#include <pugixml.hpp>

#include "engine/Engine.hpp"

const LinkToBrumblemaw2& LinkToBrumblemaw2::instance() {
    static std::unique_ptr<LinkToBrumblemaw2> _instance;
    if (!_instance) {
        // A missing asset is logged by the store and reads as an empty document.
        const pugi::xml_document& doc = engine::Engine::Get().GetAssets().Settings(ISNSettingsAssetName);
        _instance = std::make_unique<LinkToBrumblemaw2>(FromSettings(doc.document_element()));
    }
    return *_instance;
}

LinkToBrumblemaw2 LinkToBrumblemaw2::FromSettings(const pugi::xml_node& root) {
    const pugi::xml_node l = root.child("link");
    LinkToBrumblemaw2 asset;
    asset.link.Link_Android = l.child("Link_Android").text().as_string();
    asset.link.Link_IOS = l.child("Link_IOS").text().as_string();
    asset.link.QBX3_Link_Android = l.child("QBX3_Link_Android").text().as_string();
    asset.link.QBX3_Link_IOS = l.child("QBX3_Link_IOS").text().as_string();
    asset.link.QBX4_Link_Android = l.child("QBX4_Link_Android").text().as_string();
    asset.link.QBX4_Link_IOS = l.child("QBX4_Link_IOS").text().as_string();
    return asset;
}
