#pragma once
// The props a level places as constructions with an empty path: the level turret, the two cages
// and the enemy death marker, each the object template of that name. The level generator lays them
// out by what each needs of the ground under it, the level rules check that, and the level pictures
// draw them.

#include <span>
#include <string_view>

namespace level_props {

/// What a prop needs of the ground under it.
enum class Footing {
    /// Stands upright on level ground from its origin up (the turret, the cages).
    Ground,
    /// Lies on the floor of a chasm, well below the ground on both sides (the death marker).
    Pit,
};

struct Info {
    /// The object template's name, which the level gives as the construction's name.
    std::string_view name;
    /// Extent along x, centred on the origin, and height above it.
    float width;
    float height;
    Footing footing;
};

/// Every level prop.
std::span<const Info> All();
/// The prop a construction of that template path places, or null.
const Info* Find(std::string_view templatePath);

}  // namespace level_props
