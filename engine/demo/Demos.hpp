#pragma once
// The demo scenes of the engine modules. app/main.cpp registers each of them.

namespace engine {
class SceneManager;
}

/// "EngineDemo": objects moved by their frame hooks, a hierarchy, and routines that spawn and count.
void RegisterEngineDemo(engine::SceneManager& scenes);

/// "WorldDemo": sprites, a textured hilly mesh, particles, and a main camera with a minimap camera.
void RegisterWorldDemo(engine::SceneManager& scenes);
