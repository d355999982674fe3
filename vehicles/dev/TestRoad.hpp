#pragma once
// Pieces of the vehicles' developer scenes: the camera, ground drawn as grass over dirt under a
// two-sided edge, markers, and the flags of their button panels.

#include <imgui.h>

#include <vector>

#include "engine/Math.hpp"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace TestRoad {

/// A developer scene's button panel: no frame, no background, fixed, kept behind other windows.
inline constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;

/// The sky colour of the vehicles' developer scenes.
inline constexpr engine::Color kSky{0.55f, 0.8f, 0.95f, 1.0f};

/// The main camera at `at`, showing `halfHeight` units above and below its centre, on `background`.
engine::Camera& Camera(engine::Vec3 at, float halfHeight, engine::Color background = kSky);
/// Ground along the points, left to right: an edge collider on the "Ground" layer and its picture.
engine::SceneObject& Ground(std::vector<engine::Vec2> points);
/// A steel post standing on `foot`.
engine::SceneObject& Post(const char* name, engine::Vec2 foot);

}  // namespace TestRoad
