#pragma once
// The background templates: "Parallax" (the system riding on the camera) and "decor_1" to
// "decor_5", each a location's layers from the sky to the nearest hills.

#include <array>
#include <string_view>

namespace engine {
class Templates;
}

namespace parallax_templates {

/// One layer: its pictures (side by side, each `tileWidth` wide; an empty second name means one
/// picture, else the second is the first drawn mirrored, under the second name), where it hangs below
/// or above the camera's centre and how fast it slides back.
struct Layer {
    std::array<std::string_view, 2> tiles;
    float tileWidth;
    float y;
    float speedX;
    float speedY;
};

/// The layers of one location, back to front, and their sprite collection.
struct Location {
    std::string_view collection;
    std::array<Layer, 4> layers;
};

/// Location 1 to 5 (others clamp to the nearest).
const Location& LocationLook(int location);

void Register(engine::Templates& templates);

}  // namespace parallax_templates
