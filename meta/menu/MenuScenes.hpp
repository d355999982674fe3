#pragma once
// The scenes of the main menu and the comics intro.

namespace engine {
class SceneManager;
}

/// Registers "Menu" (the main menu) and "Comics" (the intro Play shows a new player).
void RegisterMenuScenes(engine::SceneManager& scenes);
/// The main menu: the title screen and the settings window.
void BuildMenuScene();
/// The comics intro: five panels on the real clock.
void BuildComicsScene();
