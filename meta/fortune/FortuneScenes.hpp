#pragma once
// What the fortune wheel brings to the game: the window template "Fortune", and the race's doors
// to it (the result windows' wheel button and its glow, the advance load while a race is built).

namespace engine {
class SceneManager;
}

/// Registers the window template and installs the wheel's doors in the race.
void RegisterFortune(engine::SceneManager& scenes);
/// Installs the race's doors to the wheel (RaceWheelCalls, the level builder's advance load).
void InstallFortuneCalls();
