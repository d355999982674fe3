#pragma once
// The scenes and object templates of the core: "Preloader" (shown between two scenes), a plain
// "Menu" that announces the menu state until the menus come, and the overlay "GUI/Loading".

namespace engine {
class SceneManager;
}

/// Registers "Preloader" and "Menu", and the template "GUI/Loading" with the running engine.
void RegisterCoreScenes(engine::SceneManager& scenes);
