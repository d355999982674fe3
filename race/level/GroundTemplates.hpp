#pragma once
// The ground templates of the five ground sets: "Ground_1" to "Ground_5" (a terrain segment with
// its textured body and a snapping surface strip) and "GroundDeco_1" to "GroundDeco_5" (a ground
// decoration with the sprite names of its set). Sets 1 to 4 are the packs' locations (meadow,
// desert canyon, snowy peaks, volcano), set 5 the arenas' scrapyard.

#include <array>
#include <string_view>

namespace engine {
class Templates;
}

namespace ground_templates {

inline constexpr int kSets = 5;

/// What one ground set looks like.
struct GroundLook {
    /// Sprites of the body and of the surface strip, in the collection "ground".
    std::string_view body;
    std::string_view strip;
    /// World units one repeat of the body texture covers in height.
    float bodyTile;
    /// The strip's thickness and how far its top stands above the collider line.
    float stripHeight;
    float stripLift;
    /// The decorations' sprite collection and names.
    std::string_view decoCollection;
    std::array<std::string_view, 6> decoNames;
    int decoMin;
    int decoMax;
};

/// The look of set 1 to 5 (sets outside clamp to the nearest).
const GroundLook& Look(int set);

/// The texture collection of every body and strip.
inline constexpr std::string_view kGroundCollection = "ground";

/// Registers "Ground_N" and "GroundDeco_N" for N = 1 to 5.
void Register(engine::Templates& templates);

}  // namespace ground_templates
