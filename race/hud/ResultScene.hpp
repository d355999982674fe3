#pragma once
// The result windows of the race HUD scene "GUI": the finish window, the arena and mission window
// (a finish window with the arena panel in its tree), the game-over window and the finish window's
// two one-time hints. Built into the HUD while it is being built.

namespace engine {
class Transform;
}
class GuiContainer;

/// Builds the result windows under `root` and hands them to `gui`.
void BuildResultWindows(engine::Transform& root, GuiContainer& gui);
