#pragma once
// The scene "RateUs": the rating window, loaded over the current scene.

namespace engine {
class SceneManager;
}

/// Registers "RateUs".
void RegisterRateScenes(engine::SceneManager& scenes);
/// Builds the window's objects into the scene being built.
void BuildRateUs();
