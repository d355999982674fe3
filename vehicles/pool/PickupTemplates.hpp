#pragma once
// The templates of the track's pickups and props: the streamer's generic pickup
// "Collectible_Object", one dressed pickup per kind ("Pickup_Rubin" ... "Pickup_Ticket"), the magnet
// gadget "Magnet", the cages "Cage_1" and "Cage_2", and the signs "start_sign" and "finish_sign".

#include <string_view>

#include "vehicles/RaceCalls.hpp"

namespace engine {
class Templates;
}

/// The look of a pickup kind: a sprite of the "items" collection.
std::string_view PickupSprite(RaceCalls::enItem kind);
/// The template name of a dressed pickup of that kind.
std::string_view PickupTemplate(RaceCalls::enItem kind);

/// A cage's bars: a trigger box this wide and tall standing on the cage's origin (its floor).
inline constexpr float kCageWidth = 2.4f;
inline constexpr float kCageHeight = 2.68f;

/// Registers the pickup and prop templates.
void RegisterPickupTemplates(engine::Templates& templates);
