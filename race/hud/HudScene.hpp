#pragma once
// The race HUD scene "GUI", loaded over the race; its templates "BonusMessage" and "Thumb" (the
// pools' floating label and map thumb); and the race's loading screen, the template "Race/Preloader"
// that the race scene places as its object "Preloader".

namespace engine {
class SceneManager;
}

/// Registers the scene "GUI" and the templates "BonusMessage", "Thumb" and "Race/Preloader" (the
/// developer scenes "HudRoad" and "GUI_test_model" are in race/dev/).
void RegisterRaceHud(engine::SceneManager& scenes);

/// Builds the HUD's objects into the scene being built (the builder of "GUI").
void BuildRaceHud();
