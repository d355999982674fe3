#pragma once
// The main menu's hidden way into the debug tools. Fifteen taps on the menu's "btnCheat" open the
// entry: a "_cheats" object with the cheats dialog in the menu scene, the debug panel made, and the
// panel's CUSTOM button set to open the cheats. The panel itself stays hidden until a swipe.

#include <cstdint>

#include "engine/Component.hpp"

namespace engine {
class SceneManager;
class Transform;
}  // namespace engine

/// Makes "_cheats" with its GameCheats in the active scene, makes the debug panel, and installs that
/// GameCheats' Show as CUSTOM. CUSTOM keeps only a weak handle: once the scene holding "_cheats" is
/// gone it does nothing until the entry is opened again.
void OpenDebugEntry();

/// Counts taps on the hidden menu button; the 15th since the menu was made opens the entry.
class CheatTapCounter : public engine::Component {
public:
    static constexpr std::int32_t kTapsToDebug = 15;

    /// One tap: lowers the counter and opens the entry when the count before it was 1.
    void OnButtonCheatClick();
    std::int32_t TapsLeft() const { return tapsToDebug; }

private:
    std::int32_t tapsToDebug = kTapsToDebug;
};

/// Adds a small invisible "btnCheat" (with its tap counter) in the top-left corner under `parent`.
void AddCheatButton(engine::Transform& parent);

/// Until the menu brings its own hidden button: whenever "Menu" is loaded without one, adds a small
/// canvas with "btnCheat" to it.
void RegisterDebugEntry(engine::SceneManager& scenes);
