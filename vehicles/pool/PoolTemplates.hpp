#pragma once
// The object templates the race object pool loads: particle effects, pickup effects, bombs and
// projectiles, sky trash and debris pieces, each built from one of a few tables.

#include <string_view>

namespace engine {
class Templates;
}

/// Sprite collections of the debris pictures (data/sprites/<name>).
inline constexpr std::string_view kDebrisCollection = "debris";
inline constexpr std::string_view kScrapsCollection = "scraps";

/// Registers every template Pool::Init asks for.
void RegisterPoolTemplates(engine::Templates& templates);
