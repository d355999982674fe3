#include "core/scenes/ScreenParts.hpp"

#include "core/ui/ButtonPressTween.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace core_scenes {

void MakeScreenCanvas(engine::SceneObject& obj, int sortOrder) {
    engine::Canvas& canvas = obj.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.SetSortOrder(sortOrder);
}

engine::SceneObject& ScreenCanvas(const std::string& name, int sortOrder) {
    engine::SceneObject& obj = engine::CreateObject(name);
    MakeScreenCanvas(obj, sortOrder);
    return obj;
}

engine::SceneObject& Backdrop(engine::Transform& parent, engine::Color color, bool blocksTaps) {
    engine::SceneObject& obj = engine::CreateObject("Background", &parent);
    obj.AddComponent<engine::RectTransform>().Stretch();
    engine::Image& image = obj.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = blocksTaps;
    return obj;
}

engine::Text& Caption(engine::Transform& parent, const std::string& text, int fontSize, engine::Color color) {
    engine::SceneObject& obj = engine::CreateObject("Caption", &parent);
    obj.AddComponent<engine::RectTransform>().Stretch();
    engine::Text& caption = obj.AddComponent<engine::Text>(text, fontSize);
    caption.alignment = engine::TextAnchor::MiddleCenter;
    caption.fontStyle = engine::FontStyle::Bold;
    caption.color = color;
    caption.raycastTarget = false;
    return caption;
}

engine::SceneObject& Widget(const std::string& name, engine::Transform& parent, engine::Vec2 topLeft,
                            engine::Vec2 size) {
    engine::SceneObject& obj = engine::CreateObject(name, &parent);
    engine::RectTransform& rt = obj.AddComponent<engine::RectTransform>();
    rt.pivot = {0.0f, 1.0f};
    rt.SetFixed({0.0f, 1.0f}, size, {topLeft.x, -topLeft.y});
    return obj;
}

engine::SceneObject& Placed(const std::string& name, engine::Transform& parent, engine::Vec2 size,
                            engine::Vec2 offset) {
    engine::SceneObject& obj = engine::CreateObject(name, &parent);
    obj.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0.5f}, size, offset);
    return obj;
}

engine::Text& TextOn(engine::SceneObject& obj, const std::string& text, int fontSize, engine::Color color,
                     engine::FontStyle style) {
    engine::Text& t = obj.AddComponent<engine::Text>(text, fontSize);
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.fontStyle = style;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

engine::Button& ButtonFace(engine::SceneObject& obj, engine::Color tint) {
    engine::Image& face = obj.AddComponent<engine::Image>("ui/button");
    face.type = engine::ImageType::Sliced;
    face.color = tint;
    // The feedback comes before the button, so its click sound plays even when the button's own
    // listeners close the window it sits in (a closed window's components hear no more of the tap).
    obj.AddComponent<ButtonPressTween>();
    return obj.AddComponent<engine::Button>();
}

engine::Button& CaptionedButton(engine::SceneObject& obj, const std::string& caption, int fontSize,
                                engine::Color tint, engine::Color ink) {
    engine::Button& button = ButtonFace(obj, tint);
    engine::SceneObject& label = engine::CreateObject("Text", &obj.GetTransform());
    // The face's lower edge is its shadow: the caption sits on the lit part.
    label.AddComponent<engine::RectTransform>().Stretch(8, 14, 8, 6);
    TextOn(label, caption, fontSize, ink, engine::FontStyle::Bold);
    return button;
}

engine::Text& ButtonCaption(engine::Button& button) {
    return *button.Owner().GetComponentInChildren<engine::Text>(true);
}

}  // namespace core_scenes
