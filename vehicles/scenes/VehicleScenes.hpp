#pragma once
// The vehicles' developer scenes, registered by the game; the player's menus never lead to them.

namespace engine {
class SceneManager;
}

/// Registers "BarrelTestGUI" (times a gauge by hand), "CameraExample" (the follow tools started on a
/// car and never run) and "CarTest" (the player's cars on a test road), and the templates of the
/// player's cars and their gadgets.
void RegisterVehicleScenes(engine::SceneManager& scenes);
