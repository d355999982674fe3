#pragma once
// The scenes and object templates of the core: "Preloader" (shown between two scenes), a plain
// "Menu" that announces the menu state until the menus come, the overlay "GUI/Loading", and the
// developer scenes "AudioManagerExample", "GameExample" and "ParticlePoolExample".

namespace engine {
class SceneManager;
}

/// Registers "Preloader", "Menu" and the developer scenes, and the templates "GUI/Loading" and
/// those of the pool example with the running engine.
void RegisterCoreScenes(engine::SceneManager& scenes);
