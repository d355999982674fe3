#pragma once
// The vehicles' developer scenes, registered by the game; the player's menus never lead to them.

namespace engine {
class SceneManager;
}

/// Registers the enemy car and player car templates (with the player's gadgets) and the scenes
/// "BarrelTestGUI" (times a gauge by hand), "CameraExample" (the follow tools started on a car and
/// never run), "test_ai_constructor" (enemies of every pack chase a target between two walls) and
/// "CarTest" (the car test road, with the module car or one of the player's three cars).
void RegisterVehicleScenes(engine::SceneManager& scenes);
