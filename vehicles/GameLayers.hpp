#pragma once
// The game's physics layers: the table in data/settings/PhysicsLayers.xml, given to the engine at
// start, and the layer numbers by name for the code that casts and filters against them.

namespace engine {
class SceneManager;
}

namespace GameLayers {

/// Reads the layer table and defines it for the engine. A missing or broken file is logged and the
/// built-in table (the same layers and rules) is used, so the game still drives. Safe to call again.
void Load();
/// Loads the table as the app's first set-up step, before any scene is built.
void LoadForApp(engine::SceneManager& scenes);

/// The layer numbers (looked up by name in the table now defined).
int Ground();
int Car();
int EnemyCar();
int Objects();
int Boost();
int CarRespawn();

}  // namespace GameLayers
