#pragma once
// The games-service scenes ("foundProgress", the cloud-copy window, and the developer scene
// "TestAch") and the doors the game manager uses to reach the games services.

namespace engine {
class SceneManager;
}

/// Gives the game manager its games-service doors and, once it exists, subscribes its handlers
/// (each once). Safe to call again.
void ConnectGamesServices();
/// Registers "foundProgress" and "TestAch" and connects the games services.
void RegisterGamesScenes(engine::SceneManager& scenes);
/// Builds the cloud-copy window (the "foundProgress" scene).
void BuildFoundProgress();
