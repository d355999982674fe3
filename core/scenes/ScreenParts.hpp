#pragma once
// Building blocks shared by the core's simple screens: a full-screen canvas, a flat background and
// a centred caption.

#include <string>

#include "engine/Math.hpp"

namespace engine {
class SceneObject;
class Transform;
class Text;
}  // namespace engine

namespace core_scenes {

/// Makes `obj` a root canvas scaled from 1280x720, drawn at `sortOrder`.
void MakeScreenCanvas(engine::SceneObject& obj, int sortOrder);
/// A new root object made a screen canvas.
engine::SceneObject& ScreenCanvas(const std::string& name, int sortOrder);
/// A plain colour stretched over `parent`; it takes taps when `blocksTaps`.
engine::SceneObject& Backdrop(engine::Transform& parent, engine::Color color, bool blocksTaps);
/// A bold caption across the middle of `parent`.
engine::Text& Caption(engine::Transform& parent, const std::string& text, int fontSize, engine::Color color);

}  // namespace core_scenes
