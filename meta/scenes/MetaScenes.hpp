#pragma once
// The menus' scenes and what the menus install into the layers below them.

namespace engine {
class SceneManager;
class Transform;
}  // namespace engine

class LocalizationObjectReferences;
class VideoButtonsRubyAndFuelInLevels;

/// Registers "Menu" and "Comics" (meta/menu/MenuScenes.hpp) and the no-video panel's scene
/// ("no_Video", also loaded as "no_video"); makes the localisation package choose the player's
/// language at its first lookup and the advertising facade open the no-video panel.
void RegisterMetaScenes(engine::SceneManager& scenes);

/// The no-video panel's scene: the panel object "No_Video" over a dimmed screen. While one exists
/// (shown or hidden) it is shown again and nothing new is built.
void BuildNoVideoScene();

/// The pair of reward-video buttons (free rubies, free fuel) under `parent`, their captions paired
/// in `texts`, shown whenever their kind is free; returns their component.
VideoButtonsRubyAndFuelInLevels& BuildVideoButtons(engine::Transform& parent,
                                                   LocalizationObjectReferences& texts);
