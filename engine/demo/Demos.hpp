#pragma once
// The demo scenes of the engine modules, in the engine_demos library (the engine library carries
// none of them). app/main.cpp registers each of them.

namespace engine {
class SceneManager;
}

/// "EngineDemo": objects moved by their frame hooks, a hierarchy, and routines that spawn and count.
void RegisterEngineDemo(engine::SceneManager& scenes);

/// "WorldDemo": sprites, a textured hilly mesh, particles, and a main camera with a minimap camera.
void RegisterWorldDemo(engine::SceneManager& scenes);

/// "WidgetGallery": every widget of the kit, tweens, a clip and an immediate-mode window.
void RegisterWidgetGallery(engine::SceneManager& scenes);

/// "PhysicsSandbox": a sprung test car driving over hills, shown by the physics debug drawing.
void RegisterPhysicsSandbox(engine::SceneManager& scenes);
