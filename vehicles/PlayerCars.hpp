#pragma once
// The player's three car templates, "Car_Player_0" (the red car), "Car_Player_1" (the tank) and
// "Car_Player_2" (the harvester), and four of the gadget templates the gadget module fastens to them:
// "CarShield", "CarRam", "harwesterRam" and "TurboRecharger" (the "Magnet" is the pickups' own).
//
// A car template is its body (tag "CarMain", layer "Car", interpolated), wheels with bodies of their
// own (tag "CarMainChild"), the bite sensor at the mouth, "BombSpawner", the turret mounts "Turel" (the
// twin gun, the tank's cannon) and "turel_2" (the drill gun), each with its TurelScript, the respawner, flip
// observer and event relay, and its look: a container "Visual" with the hull, damage, engine and exhaust
// sprites, a state animator for the turbo flame and the flashes, and the skin clips of Car2DAnimatorSkiner.

#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace engine {
class Templates;
}

/// The shape of one of the player's cars in the body's local space, in world units (the art of
/// tools/carart draws to the same numbers).
struct PlayerCarShape {
    struct Wheel {
        engine::Vec2 at;
        float radius;
    };
    std::vector<engine::Vec2> outline;
    /// Rear first.
    std::vector<Wheel> wheels;
    /// The bite sensor's box.
    engine::Vec2 mouth;
    engine::Vec2 mouthSize;
    /// Where thrown bombs start: clear of the body, so a bomb does not start inside it.
    engine::Vec2 bombSpawner;
    /// Foot of the turret guns relative to the mounts.
    engine::Vec2 gun;
    /// The turbo flame's root at each turbo level 0 to 6.
    std::vector<engine::Vec2> nozzles;

    /// Car 0, 1 or 2; any other id gives car 0's shape.
    static const PlayerCarShape& Of(int id);
};

/// Sprite collection of the player's cars and gadgets (data/sprites/player).
inline constexpr const char* kPlayerSprites = "player";

/// Where the garage's previews of the cars are registered: "Garage/Car_Player_0" and so on. A preview
/// is its car without wheel bodies (the wheels are pictures only) on a kinematic body: it shows
/// every skin, gadget and gun of the car and never moves.
inline constexpr const char* kPreviewCarFolder = "Garage/";
/// The preview template of car `car`.
std::string PreviewCarTemplate(int car);

/// Registers the three car templates, their garage previews and the four gadget templates.
void RegisterPlayerCarTemplates(engine::Templates& templates);
