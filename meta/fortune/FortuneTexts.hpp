#pragma once
// The wheel's texts by key. Every text the wheel shows goes through here, so that it follows the
// game's tables (data/Localization/).

#include <string>
#include <string_view>

#include "race/hud/HudTexts.hpp"

namespace fortune_texts {

/// The text of `key`, or the key itself when no table has it.
inline std::string Get(std::string_view key) {
    return HudTexts::Get(key);
}

}  // namespace fortune_texts
