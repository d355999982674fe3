#pragma once
// The vehicles' developer scenes, registered by the game; the player's menus never lead to them.

namespace engine {
class SceneManager;
}

/// Registers the enemy car templates and the scenes "BarrelTestGUI" (times a gauge by hand),
/// "CameraExample" (the follow tools started on a car and never run) and "test_ai_constructor"
/// (enemies of every pack chase a target between two walls).
void RegisterVehicleScenes(engine::SceneManager& scenes);
