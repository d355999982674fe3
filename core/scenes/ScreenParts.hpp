#pragma once
// Building blocks shared by the game's retained-mode screens: a full-screen canvas, a flat
// background, a centred caption, widgets placed by corner or by centre, captions and button faces
// with their press feedback and click sound.

#include <string>

#include "engine/Math.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class Button;
class SceneObject;
class Transform;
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

/// A widget placed by its top-left corner, measured from its parent's top left (y down).
engine::SceneObject& Widget(const std::string& name, engine::Transform& parent, engine::Vec2 topLeft,
                            engine::Vec2 size);
/// A widget of `size` centred on `offset` from its parent's centre (y up).
engine::SceneObject& Placed(const std::string& name, engine::Transform& parent, engine::Vec2 size,
                            engine::Vec2 offset);
/// Makes `obj` a centred text that takes no taps.
engine::Text& TextOn(engine::SceneObject& obj, const std::string& text, int fontSize, engine::Color color,
                     engine::FontStyle style = engine::FontStyle::Normal);
/// Gives `obj` a tinted, sliced button face, its Button and the press feedback of every button:
/// a press scales the face down, a click plays the click sound (ButtonPressTween).
engine::Button& ButtonFace(engine::SceneObject& obj, engine::Color tint);
/// ButtonFace plus a bold caption child "Text" inset from the face's edges.
engine::Button& CaptionedButton(engine::SceneObject& obj, const std::string& caption, int fontSize,
                                engine::Color tint, engine::Color ink);
/// The caption CaptionedButton gave a button (for a label holder's pair).
engine::Text& ButtonCaption(engine::Button& button);

}  // namespace core_scenes
