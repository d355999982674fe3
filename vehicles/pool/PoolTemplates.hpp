#pragma once
// The object templates the race object pool loads: particle effects, pickup effects, projectiles,
// sky trash and debris pieces, each built from one of a few tables; the bombs, turrets and guns
// come from the weapons, the pickups and props of the track from their own tables.

#include <string_view>

namespace engine {
class Templates;
}

/// Sprite collections of the debris pictures (data/sprites/<name>).
inline constexpr std::string_view kDebrisCollection = "debris";
inline constexpr std::string_view kScrapsCollection = "scraps";

/// Registers every template Pool::Init asks for, and those of the weapons and the track's pickups
/// and props.
void RegisterPoolTemplates(engine::Templates& templates);
