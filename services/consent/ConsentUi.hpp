#pragma once
// The first scene's age gate and advertising-consent window: a canvas with the age panel (a
// circular list "AgeList" of "-" and 1 to 99, the buttons "AgeOk" and "AgeOkInactive") and the
// consent window "GdprWindow" (buttons "GdprYes", "GdprNo", "GdprLink"; "GdprShow" reopens it).

namespace engine {
class SceneObject;
}

/// Adds the age gate and the consent window under `parent` (in "PreSplash"); the gate decides on
/// enabling whether to ask, to go on to "Splash" at once, or (over another scene) to open only the
/// consent window. With `sceneLoadsSplash` the scene's own script goes on to "Splash" once the age
/// is stored (the first scene's privacy notice), and the gate does not load it itself.
void BuildConsentWindows(engine::SceneObject& parent, bool sceneLoadsSplash = false);

/// True once the player's age is stored.
bool AgeAnswered();
