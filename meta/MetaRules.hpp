#pragma once
// The numbers of the menus' rules in one place. Prices, amounts and waits that the economy
// settings hold (data/settings/PriceConfigSettings.xml) are read from there, not kept here.

#include <array>

namespace meta_rules {

/// Free claims of a reward video of one kind before its cooldown starts; the cooldown runs while
/// the count is exactly this.
inline constexpr int kClaimsBeforeCooldown = 3;
/// Rubies of a free-ruby video by the highest pack whose first level is open (packs 1 to 4).
inline constexpr std::array<int, 4> kFreeRubiesByPack = {100, 250, 300, 350};
/// The fuel pack (index into the economy settings' packs) a free-fuel video gives: the second.
inline constexpr int kFreeFuelPack = 1;

}  // namespace meta_rules
