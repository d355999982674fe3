/*
 * Copies six store addresses out of an XML settings document into plain strings, by way of Load
 * for the running engine or FromSettings for a given root node.
 */
#include "services/cross/LinkToBrumblemaw2.hpp"

#include <memory>

#include <pugixml.hpp>

#include "engine/Engine.hpp"

LinkToBrumblemaw2 LinkToBrumblemaw2::Load() {
    // A missing asset is logged by the store and reads as an empty document.
    return FromSettings(engine::Engine::Get().GetAssets().Settings(ISNSettingsAssetName).document_element());
}

LinkToBrumblemaw2 LinkToBrumblemaw2::FromSettings(const pugi::xml_node& root) {
    // pugixml answers a lookup on an absent node with another empty node, so a root without "link"
    // falls through to six empty strings and needs no check.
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
