#pragma once
// The scenes and object templates of the core: "Preloader" (shown between two scenes), a plain
// "Menu" that announces the menu state until the menus come, the overlay "GUI/Loading", and the
// developer scenes "AudioManagerExample", "GameExample" and "ParticlePoolExample".

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

/// Registers "Preloader", "Menu" and the developer scenes, and the templates "GUI/Loading" and
/// those of the pool example with the running engine.
void RegisterCoreScenes(engine::SceneManager& scenes);

/// The plain menu's objects: a titled screen that announces the menu state and applies the stored
/// sound and music switches. The menus build their "Menu" on it; returns its canvas.
engine::SceneObject& BuildMenuPlaceholder();
