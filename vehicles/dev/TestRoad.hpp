#pragma once
// Pieces of the vehicles' developer scenes: the camera, ground drawn as grass over dirt under a
// two-sided edge, and markers.

#include <vector>

#include "engine/Math.hpp"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace TestRoad {

/// The main camera at `at`, showing `halfHeight` units above and below its centre, on a sky colour.
engine::Camera& Camera(engine::Vec3 at, float halfHeight);
/// Ground along the points, left to right: an edge collider on the "Ground" layer and its picture.
engine::SceneObject& Ground(std::vector<engine::Vec2> points);
/// A steel post standing on `foot`.
engine::SceneObject& Post(const char* name, engine::Vec2 foot);

}  // namespace TestRoad
