#pragma once
// The vehicles' developer scenes, registered by the game; the player's menus never lead to them.

namespace engine {
class SceneManager;
}

/// Registers "BarrelTestGUI" (times a gauge by hand) and "CameraExample" (the follow tools started
/// on a car and never run).
void RegisterVehicleScenes(engine::SceneManager& scenes);
