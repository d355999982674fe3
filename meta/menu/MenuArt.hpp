#pragma once
// The cars the menu's title screen and the comics draw: the player's red car and the monster cars,
// each a body over its wheels, sized by a scale.

#include <string>

#include "engine/Math.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace menu_art {

/// The red car facing right, its centre at `pos` from the parent's centre; 1 is 200 units long.
engine::SceneObject& PlayerCar(engine::Transform& parent, engine::Vec2 pos, float scale);
/// A monster car of `kind` (1 to 16) on its pack's wheels, facing right (chasing) or left; a boss
/// is drawn bigger by its sprite. 1 is 200 units long for a common one.
engine::SceneObject& Monster(engine::Transform& parent, int kind, engine::Vec2 pos, float scale,
                             bool chasing);

}  // namespace menu_art
