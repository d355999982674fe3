/*
 * Forwards each lookup and each "*" replacement to HudTexts, so the gallery's texts come from the
 * same source as the HUD's.
 */
#include "meta/GalleryTexts.hpp"

#include "race/hud/HudTexts.hpp"

namespace gallery_texts {

std::string Get(std::string_view key) {
    return HudTexts::Get(key);
}

std::string Fill(std::string_view key, std::string_view value) {
    return HudTexts::Fill(key, value);
}

std::string Replace(std::string text, std::string_view value) {
    return HudTexts::Replace(std::move(text), value);
}

}  // namespace gallery_texts
