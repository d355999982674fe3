#pragma once
// The two scenes every launch passes before the menu: "PreSplash" (age gate, consent and the
// one-time privacy notice) and "Splash" (brings up the services and shows the splash for 6 s).

namespace engine {
class SceneManager;
}

/// Builds "PreSplash": the privacy notice and, when asked, the age gate and consent window, which
/// the notice logic then waits for.
void BuildPreSplash(bool withConsentWindows);
/// Registers "PreSplash" and "Splash"; register it first so the game starts in "PreSplash".
void RegisterStartupScenes(engine::SceneManager& scenes);
