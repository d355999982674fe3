#pragma once
// The generic templates the object streaming re-dresses: "Decor_Static" (a picture with the four
// collision shapes, on the ground layer, so a fixed obstacle is driven over like the ground) and
// "Dynamic_Object" (a picture, the four shapes, a body, a destructible-obstacle component and a
// ground shadow, on the objects layer). The streamer sets every value from the level's entries;
// the templates give only the parts and the values no entry carries.

namespace engine {
class Templates;
}

namespace stream_templates {

/// Health the player's car loses on each contact with a streamed obstacle.
inline constexpr int kObstacleDamage = 2;

/// Registers "Decor_Static" and "Dynamic_Object".
void Register(engine::Templates& templates);

}  // namespace stream_templates
