/*
 * Turns the two XML settings assets into plain structs of strings, built anew on each Instance
 * call. The strings are copies, so a caller may keep them regardless of the XML document.
 */
#include "services/rate/RateUsSettings.hpp"

#include <pugixml.hpp>

#include "engine/Engine.hpp"

namespace {

/// The root element of the settings asset `name` (an empty node when there is none).
pugi::xml_node Root(const char* name) {
    if (!engine::Engine::Exists()) return {};
    // The root element must bear the asset's own name. A missing one gives a null node, on which
    // pugixml lookups stay valid and yield "".
    return engine::Engine::Get().GetAssets().Settings(name).child(name);
}

std::string TextOf(const pugi::xml_node& root, const char* key) {
    return root.child(key).text().as_string();
}

}  // namespace

RateUsSettings RateUsSettings::Instance() {
    const pugi::xml_node root = Root(ISNSettingsAssetName);
    RateUsSettings s;
    s.title = TextOf(root, "title");
    s.message = TextOf(root, "message");
    s.rate = TextOf(root, "rate");
    s.later = TextOf(root, "later");
    s.no = TextOf(root, "no");
    s.url_android = TextOf(root, "url_android");
    s.url_ios = TextOf(root, "url_ios");
    return s;
}

RateUsLinks RateUsLinks::Instance() {
    // Inside this class the constant is RateUsLinks' own, so this opens a different asset from the
    // one above.
    const pugi::xml_node root = Root(ISNSettingsAssetName);
    RateUsLinks links;
    links.url_android = TextOf(root, "url_android");
    links.url_ios = TextOf(root, "url_ios");
    links.feeedbackMail = TextOf(root, "feeedbackMail");
    return links;
}
