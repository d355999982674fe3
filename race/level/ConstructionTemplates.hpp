#pragma once
// The construction templates a level places whole: kickers, bridges over dips, a lookout tower to
// land on and giant pipes, each drawn from the "lvl_constructions" sprites with colliders on the
// ground layer so cars drive on them. A level names one by the folder "Constructions/" and a name.

#include <span>
#include <string_view>

namespace engine {
class Templates;
}

namespace construction_templates {

/// The folder prefix levels give as a construction's path.
inline constexpr std::string_view kPath = "Constructions/";

/// What a construction needs of the ground under it, for the level generator and the rules.
enum class Footing {
    /// Stands on flat ground from its origin to origin + length (kickers, pipes).
    Flat,
    /// Spans a dip: the ground at its origin and at origin + length is at the origin's height and
    /// lower in between (bridges).
    Span,
    /// Stands centred on its origin over any ground (the tower, the pipe arch).
    Centred,
};

struct Info {
    std::string_view name;
    /// Extent along x: from the origin for Flat and Span, half each side for Centred.
    float length;
    /// Height of its highest drivable surface above its origin.
    float height;
    Footing footing;
};

/// Every construction template, by name.
std::span<const Info> All();
/// The construction of that name, or null.
const Info* Find(std::string_view name);

/// Registers "Constructions/" + name for every construction.
void Register(engine::Templates& templates);

}  // namespace construction_templates
